/*
 * Tests the steps that turn a list page and its next-page link into a paged address.
 * DerivePagePattern compares the page's address with the resolved next link and replaces the
 * differing value with (PAGENUM) or an arithmetic expression. NarrowToNumber cuts a differing
 * value down to its shared start plus a digit group, and PageNameOf gives the last piece of an
 * address, which a link of only a query continues. All three tables share Case, leaving second
 * empty where a function takes one argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "engines/wizard/PagePatternDerivation.h"

namespace qorvane::engines {
namespace {

struct Case {
  const char* what;
  std::string first;
  std::string second;
  std::string result;
};

TEST(PagePatternDerivation, TurnsThePageNumberIntoAPlaceholderOrAnExpression) {
  // start=0 and start=20 differ by 20, giving (PAGENUM)*20, while 1 and 21 give (PAGENUM)*20+1;
  // when narrowing finds no number the resolved next page is returned as it is; the same page,
  // three differences, numbers past 32 bits or an address that makes an invalid pattern give an
  // empty result.
  const Case cases[] = {
      {"consecutive numbers", "http://www.example.com/gs/list_1.html", "list_2.html",
       "http://www.example.com/gs/list_(PAGENUM).html"},
      {"a link of only a query continues the page's name",
       "http://www.example.com/gs/list.asp?page=1", "?page=2",
       "http://www.example.com/gs/list.asp?page=(PAGENUM)"},
      {"offsets from 0", "http://www.example.com/list.asp?start=0", "?start=20",
       "http://www.example.com/list.asp?start=<(PAGENUM)*20>"},
      {"offsets from 1", "http://www.example.com/list.asp?start=1", "list.asp?start=21",
       "http://www.example.com/list.asp?start=<(PAGENUM)*20+1>"},
      {"a number behind letters is narrowed", "http://www.example.com/list_p1.html",
       "/list_p2.html", "http://www.example.com/list_p(PAGENUM).html"},
      {"a narrowed pattern that matches neither gives the next page as it is",
       "http://www.example.com/list_a.html", "list_b.html", "http://www.example.com/list_b.html"},
      {"the same page", "http://www.example.com/list_1.html", "list_1.html", ""},
      {"three differences", "http://www.example.com/a/list_1.html", "/b/list_2_x.html", ""},
      {"numbers beyond 32 bits", "http://www.example.com/list_99999999999.html",
       "list_99999999998.html", ""},
      {"an address that is no valid pattern", "http://www.example.com/a(b/list_1.html",
       "list_2.html", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DerivePagePattern(c.first, c.second), c.result) << c.what;
  }
}

TEST(PagePatternDerivation, NarrowsAValueToItsCommonStartAndANumber) {
  // Only whole characters of the common start are kept, so 页1 and 顶1, whose first bytes agree,
  // keep nothing; a first value found later inside the second is no common start, and an empty
  // first value gives an empty result.
  const Case cases[] = {
      {"letters before the number", "p1", "p2", R"(p(\d+))"},
      {"nothing in common", "1", "2", R"((\d+))"},
      {"the first occurs whole in the second", "ab", "xab", R"((\d+))"},
      {"whole characters kept", "页1", "页2", R"(页(\d+))"},
      {"a character that shares a first byte", "页1", "顶1", R"((\d+))"},
      {"an empty first value", "", "x", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NarrowToNumber(c.first, c.second), c.result) << c.what;
  }
}

TEST(PagePatternDerivation, NamesThePageByTheLastPieceOfItsAddress) {
  // The query is cut off before the last piece is taken, a trailing slash is dropped, and an
  // address with only a host names itself.
  const Case cases[] = {
      {"a query is cut off", "http://a.com/b/list.asp?page=1", "", "list.asp"},
      {"a trailing slash ends no piece", "http://a.com/list/", "", "list"},
      {"the site itself", "http://a.com/", "", "a.com"},
      {"no slash", "list_1.html", "", "list_1.html"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageNameOf(c.first), c.result) << c.what;
  }
}

}  // namespace
}  // namespace qorvane::engines
