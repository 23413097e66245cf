/*
 * Covers how search and page addresses are built. FormEncode and its UTF-8 and address-text
 * variants escape text, SubstituteKeys puts keyword and region values into (KEY…) and (DQ…)
 * placeholders, and ExpandPageUrl fills (PAGENUM) and then evaluates <…> expressions. ResolveUrl
 * makes links absolute against the page they were found on, and GetRegionCode reads an engine's
 * region code from the dqdyb table, which RegionCodesOf hands to SubstituteKeys as its lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "harvest/address/FormEncoding.h"
#include "harvest/address/RegionCode.h"
#include "harvest/address/UrlComposition.h"
#include "harvest/address/UrlResolution.h"
#include "harvest/expr/ExpressionError.h"
#include "support/StoreFixture.h"

namespace qorvane::harvest {
namespace {

struct Case {
  std::string input;
  std::string expected;
};

// Text is converted to CP936 before escaping, so each Chinese character gives two escapes; a blank
// becomes +, and a character with no CP936 form becomes ? and then %3F.
TEST(FormEncode, KeepsTheSafeCharactersAndEscapesEveryOtherByte) {
  const std::vector<Case> cases = {
      {"手机", "%CA%D6%BB%FA"},
      {"a b", "a+b"},
      {"AZaz09*@._-$!'()", "AZaz09*@._-$!'()"},
      {"a&b=c/d?e%f+g#~", "a%26b%3Dc%2Fd%3Fe%25f%2Bg%23%7E"},
      {"\t\n", "%09%0A"},
      {"Ａ", "%A3%C1"},
      {"😀", "%3F"},  // no CP936 form
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormEncode(c.input), c.expected) << c.input;
  }
}

// Escapes the UTF-8 bytes instead, three per Chinese character here, while a blank still becomes +
// and brackets stay.
TEST(Utf8FormEncode, EncodesTheUtf8Bytes) {
  EXPECT_EQ(Utf8FormEncode("手机"), "%E6%89%8B%E6%9C%BA");
  EXPECT_EQ(Utf8FormEncode("手 机(1)"), "%E6%89%8B+%E6%9C%BA(1)");
  EXPECT_EQ(Utf8FormEncode("😀"), "%F0%9F%98%80");
}

// Blanks become %20 rather than +, tabs and CP936 bytes are escaped, and & = / ( ) stay as they
// are.
TEST(Cp936AddressText, EscapesOnlyWhatAnAddressCannotHold) {
  EXPECT_EQ(Cp936AddressText("手机"), "%CA%D6%BB%FA");
  EXPECT_EQ(Cp936AddressText("a b\tc"), "a%20b%09c");
  EXPECT_EQ(Cp936AddressText("a&b=c/(d)"), "a&b=c/(d)");
}

// Records which region names were asked for and answers from a fixed list.
struct RegionCodes {
  std::vector<std::string> asked;
  // Every call records the region asked for; only 北京 has a code, bj, and any other region gets an
  // empty one.
  RegionCodeLookup Lookup() {
    return [this](std::string_view region) {
      asked.emplace_back(region);
      return region == "北京" ? std::string("bj") : std::string();
    };
  }
};

TEST(SubstituteKeys, ReplacesKeywordAndRegionPlaceholders) {
  const SearchKeys keys{"手机", "北京", true};
  // (KEY) and (KEY2) give CP936 escapes and (KEY3) UTF-8 ones; (DQ) is the looked-up code, (DQ1)
  // and (DQ2) the CP936-escaped region name, (DQ3) its UTF-8 form; every occurrence is replaced,
  // blanks around the pattern are trimmed, and lower-case (key) and (PAGENUM) pass through.
  const std::vector<Case> cases = {
      {"http://s/?k=(KEY)", "http://s/?k=%CA%D6%BB%FA"},
      {"http://s/?k=(KEY2)", "http://s/?k=%CA%D6%BB%FA"},
      {"http://s/?k=(KEY3)", "http://s/?k=%E6%89%8B%E6%9C%BA"},
      {"http://s/?d=(DQ)&n=(DQ1)", "http://s/?d=bj&n=%B1%B1%BE%A9"},
      {"http://s/?d=(DQ2)&u=(DQ3)", "http://s/?d=%B1%B1%BE%A9&u=%E5%8C%97%E4%BA%AC"},
      {"http://s/(KEY)/(KEY)", "http://s/%CA%D6%BB%FA/%CA%D6%BB%FA"},
      {" \t http://s/(key)/(PAGENUM)\r\n", "http://s/(key)/(PAGENUM)"},
  };
  for (const auto& c : cases) {
    RegionCodes regions;
    EXPECT_EQ(SubstituteKeys(c.input, keys, regions.Lookup()), c.expected) << c.input;
  }
}

TEST(SubstituteKeys, PutsPlusOrEscapesForBlanksInTheKeyword) {
  // For a blank in the keyword, (KEY) gives %20 while (KEY2) and (KEY3) give +.
  const SearchKeys keys{"red car", "", true};
  RegionCodes regions;
  EXPECT_EQ(SubstituteKeys("(KEY)|(KEY2)|(KEY3)", keys, regions.Lookup()),
            "red%20car|red+car|red+car");
}

TEST(SubstituteKeys, LeavesRegionPlaceholdersInAnEngineListSearch) {
  // With the third field false, all four region placeholders stay as written and the lookup is
  // never called.
  const SearchKeys keys{"last", "北京", false};
  RegionCodes regions;
  EXPECT_EQ(SubstituteKeys("k=(KEY)&d=(DQ)&n=(DQ1)&e=(DQ2)&u=(DQ3)", keys, regions.Lookup()),
            "k=last&d=(DQ)&n=(DQ1)&e=(DQ2)&u=(DQ3)");
  EXPECT_TRUE(regions.asked.empty());
}

TEST(SubstituteKeys, AsksForTheRegionCodeOnlyWhenThePatternNeedsIt) {
  const SearchKeys keys{"k", "上海", true};
  RegionCodes regions;
  // (DQ1) needs only the name, so no lookup happens; (DQ) does ask, and an unknown region or a
  // null lookup puts in an empty code.
  EXPECT_EQ(SubstituteKeys("a=(DQ1)", keys, regions.Lookup()), "a=%C9%CF%BA%A3");
  EXPECT_TRUE(regions.asked.empty());
  EXPECT_EQ(SubstituteKeys("a=(DQ)b", keys, regions.Lookup()), "a=b");
  EXPECT_EQ(SubstituteKeys("a=(DQ)", keys, nullptr), "a=");
}

TEST(ExpandPageUrl, PutsInThePageNumberThenEvaluatesExpressions) {
  // The page number goes in first, so <(PAGENUM)*20-20> with page 2 reads 2*20-20=20; a < without
  // a closing > stays, a quoted < is part of the expression's text, an empty <> vanishes, and
  // blanks around the pattern are trimmed.
  const struct {
    std::string pattern;
    int page;
    std::string expected;
  } cases[] = {
      {"http://s/list_(PAGENUM).htm", 3, "http://s/list_3.htm"},
      {"http://s/p<%##PAGENUM##%>/(PAGENUM)", 7, "http://s/p7/7"},
      {"http://s/?start=<(PAGENUM)*20-20>", 1, "http://s/?start=0"},
      {"http://s/?start=<(PAGENUM)*20-20>", 2, "http://s/?start=20"},
      {"http://s/<1+1>/<1+1>/<2*2>", 0, "http://s/2/2/4"},
      {"http://s/list?a<b", 4, "http://s/list?a<b"},
      {"http://s/?a=<(PAGENUM)-1>&b<c", 4, "http://s/?a=3&b<c"},
      {"http://s/<'<'>1+1>", 0, "http://s/<1+1>"},
      {"http://s/<>x", 1, "http://s/x"},
      {"  http://s/(PAGENUM)  ", 5, "http://s/5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpandPageUrl(c.pattern, c.page), c.expected) << c.pattern;
  }
}

TEST(ExpandPageUrl, FailsWhenAnExpressionFails) {
  // An expression error leaves ExpandPageUrl as an ExpressionError rather than leaving the text as
  // it was.
  EXPECT_THROW(ExpandPageUrl("http://s/?p=<(PAGENUM)/0>", 1), ExpressionError);
  EXPECT_THROW(ExpandPageUrl("http://s/?p=<1 2>", 1), ExpressionError);
}

TEST(ResolveUrl, ResolvesLinksAgainstThePageTheyWereFoundOn) {
  const std::string base = "http://www.a.test/a/b/page.htm?k=1";
  // The base sits in /a/b/, so c.htm lands there; .. climbs but never past the host, dot pieces
  // are removed from the path but not from the query, // gets http:, schemes in any case and other
  // schemes such as mailto stay as written, a bare query replaces the base's, a fragment is
  // appended, and an empty link gives the base.
  const std::vector<Case> cases = {
      {"c.htm", "http://www.a.test/a/b/c.htm"},
      {"./c.htm", "http://www.a.test/a/b/c.htm"},
      {"/c.htm", "http://www.a.test/c.htm"},
      {"../c.htm", "http://www.a.test/a/c.htm"},
      {"../../c.htm", "http://www.a.test/c.htm"},
      {"../../../c.htm", "http://www.a.test/c.htm"},
      {"d/./e/../c.htm", "http://www.a.test/a/b/d/c.htm"},
      {"/x/../c.htm?q=a/../b", "http://www.a.test/c.htm?q=a/../b"},
      {"//other.test/x", "http://other.test/x"},
      {"HTTP://other.test/x", "HTTP://other.test/x"},
      {"hTtP://other.test/x", "hTtP://other.test/x"},
      {"https://other.test/x", "https://other.test/x"},
      {"HTTPS://other.test/x", "HTTPS://other.test/x"},
      {"mailto:sales@example.com", "mailto:sales@example.com"},
      {"javascript:go('c.htm')", "javascript:go('c.htm')"},
      {"file:///x/c.htm", "file:///x/c.htm"},
      {"data:text/html,c.htm", "data:text/html,c.htm"},
      {"?p=2", "http://www.a.test/a/b/page.htm?p=2"},
      {"#top", "http://www.a.test/a/b/page.htm?k=1#top"},
      {"c.htm#top", "http://www.a.test/a/b/c.htm#top"},
      {"", "http://www.a.test/a/b/page.htm?k=1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveUrl(base, c.input), c.expected) << c.input;
  }
}

TEST(ResolveUrl, HandlesHttpsBasesBasesWithoutAPathAndTheTopOfASite) {
  const struct {
    std::string base;
    std::string link;
    std::string expected;
  } cases[] = {
      {"https://s.test/a/p.htm", "/c.htm", "https://s.test/c.htm"},
      {"HTTPS://s.test/a/p.htm", "../c.htm", "HTTPS://s.test/c.htm"},
      {"http://s.test/p.htm", "../c.htm", "http://s.test/c.htm"},
      {"http://s.test", "../c.htm", "http://s.test/c.htm"},
      {"http://s.test", "/c.htm", "http://s.test/c.htm"},
      {"http://s.test", "c.htm", "http://s.test/c.htm"},
      {"http://s.test:8080", "c.htm", "http://s.test:8080/c.htm"},
      {"http://s.test?p=1", "c.htm", "http://s.test/c.htm"},
      {"http://s.test/a/b/", "c.htm", "http://s.test/a/b/c.htm"},
      {"www.s.test/a/p.htm", "c.htm", "www.s.test/a/c.htm"},
      {"www.s.test", "c.htm", "www.s.test/c.htm"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveUrl(c.base, c.link), c.expected) << c.base << " + " << c.link;
  }
}

class RegionCodeTest : public ::testing::Test {
 protected:
  // Engines 7 and 8 give 北京 different codes, and two names hold quotes, so a lookup must match
  // both the engine id and the name exactly.
  void SetUp() override {
    const auto& stores = fixture_.Stores();
    for (const auto& row : std::vector<std::tuple<std::int64_t, std::string, std::string>>{
             {7, "北京", "110000"},
             {7, "O'Hare", "ohare"},
             {8, "北京", "bj"},
             {7, "' or '1'='1", "injected"},
         }) {
      // The values are bound to ? parameters, so the quoted names are stored as written.
      stores.Exec(store::StoreId::Engine,
                  "insert into dqdyb (engineid, dqname, dycode) values (?, ?, ?)",
                  {std::get<0>(row), std::get<1>(row), std::get<2>(row)});
    }
  }

  test::StoreFixture fixture_;
};

TEST_F(RegionCodeTest, ReadsTheEnginesCodeForTheRegion) {
  const auto& stores = fixture_.Stores();
  EXPECT_EQ(GetRegionCode(stores, 7, "北京"), "110000");
  EXPECT_EQ(GetRegionCode(stores, 8, "北京"), "bj");
  EXPECT_EQ(GetRegionCode(stores, 7, "O'Hare"), "ohare");
  EXPECT_EQ(GetRegionCode(stores, 9, "北京"), "");
  EXPECT_EQ(GetRegionCode(stores, 7, "上海"), "");
}

TEST_F(RegionCodeTest, TakesTheRegionNameAsTextNotAsSql) {
  // The quoted name finds only its own row under engine 7 and nothing under engine 8, instead of
  // matching every row.
  EXPECT_EQ(GetRegionCode(fixture_.Stores(), 8, "' or '1'='1"), "");
  EXPECT_EQ(GetRegionCode(fixture_.Stores(), 7, "' or '1'='1"), "injected");
}

TEST_F(RegionCodeTest, GivesAnEmptyCodeWhenTheQueryFails) {
  // With the table gone the query fails, and the lookup answers with an empty code rather than
  // raising.
  fixture_.Stores().ExecSQL(store::StoreId::Engine, "drop table dqdyb");
  EXPECT_EQ(GetRegionCode(fixture_.Stores(), 7, "北京"), "");
}

TEST_F(RegionCodeTest, SuppliesTheCodeForAKeywordSearchAddress) {
  const SearchKeys keys{"手机", "O'Hare", true};
  // (DQ) gets ohare from the store for engine 7, while (DQ1)'s CP936 escaping leaves O'Hare as it
  // is.
  EXPECT_EQ(SubstituteKeys("http://s/(DQ)/(KEY3)/(DQ1)", keys, RegionCodesOf(fixture_.Stores(), 7)),
            "http://s/ohare/%E6%89%8B%E6%9C%BA/O'Hare");
}

}  // namespace
}  // namespace qorvane::harvest
