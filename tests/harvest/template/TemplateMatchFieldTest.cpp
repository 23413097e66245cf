/*
 * Checks how one field template becomes one value. The "||" alternatives are tried in turn, and
 * the first that yields a result wins. A regular expression joins group 1 of all its hits with
 * "^"; a literal start/end pair around "(:SP:)" cuts out one value; and in split mode a cell is
 * picked by index. Each value is cleaned and cut to a CP936 byte limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harvest/fetch/PageText.h"
#include "harvest/template/FieldMatcher.h"
#include "harvest/template/Pattern.h"
#include "harvest/template/PatternCache.h"
#include "harvest/template/TemplateMatch.h"
#include "support/Fixtures.h"

namespace qorvane::harvest {
namespace {

class GetMatchOnCompanyPage : public ::testing::Test {
 protected:
  std::string Match(std::string_view fieldTemplate, std::size_t maxLength = 255) {
    return GetMatch(page_, fieldTemplate, maxLength, patterns_);
  }

  const std::string page_ = DecodePage(test::FixtureFile("pages/company_gb2312.htm"), 0);
  PatternCache patterns_;
};

TEST_F(GetMatchOnCompanyPage, TakesTheFirstAlternativeWithAResult) {
  EXPECT_EQ(Match("<h2>(.*?)</h2>||<h1 class=\"comname\">(.*?)</h1>"), "长沙恒远机械设备有限公司");
  // The first alternative "(" does not compile, so it counts as no result and the next one is
  // tried.
  EXPECT_EQ(Match("(||电　　话：</td><td>(.*?)</td>"), "0731-84561234");
  // A literal (:SP:) alternative can come first and win before the regular expression after it is
  // tried.
  EXPECT_EQ(Match("手　　机：</td><td>(:SP:)</td>||<h1 class=\"comname\">(.*?)</h1>"),
            "13907311234");
  // Neither alternative finds anything, so the result is empty rather than an error.
  EXPECT_EQ(Match("<h2>(.*?)</h2>||没有(:SP:)</td>"), "");
  EXPECT_EQ(Match(""), "");
  // An empty page gives an empty value, even for a pattern that matches the empty string.
  EXPECT_EQ(GetMatch("", "(.*)", 10, patterns_), "");
}

TEST_F(GetMatchOnCompanyPage, CleansEachValue) {
  EXPECT_EQ(Match("联 系 人：</td><td>(.*?)</td>"), "王建国 先生");
  EXPECT_EQ(Match("主营产品：</td><td>(.*?)</td>"), "挖掘机配件、液压油缸、 工程机械维修");
  EXPECT_EQ(Match("电子邮件：</td><td>(.*?)</td>"), "sales@hengyuan.test");
  EXPECT_EQ(Match("<h3>公司简介</h3>\n<p>(.*?)</p>", 8000),
            "本公司成立于2003年，专业从事工程机械配件的销售与维修，产品远销东南亚。\n"
            "欢迎新老客户来电洽谈！");
  // 12 CP936 bytes allowed: six characters of the address, never half of one.
  EXPECT_EQ(Match("地　　址：</td><td>(.*?)</td>", 13), "湖南省长沙市");
}

TEST_F(GetMatchOnCompanyPage, JoinsTheValuesOfEveryMatch) {
  // Each of the nine matches gives one character, joined in page order with "^".
  EXPECT_EQ(Match("<td class=\"t\">(.)"), "职^主^电^传^手^地^邮^电^公");
  // The first alternative matches once, so its single value wins and the second alternative is
  // never tried.
  EXPECT_EQ(Match("<td width=\"90\" class=\"t\">(.*?)</td>||<td class=\"t\">(.*?)</td>"),
            "联 系 人：");
}

TEST(GetMatchMB, KeepsEmptyValuesInPlace) {
  const std::string page = "<i>A</i><i>  </i><i>C</i>";
  // The spaces-only value cleans to empty but keeps its slot, which gives two separators in a row.
  EXPECT_EQ(GetMatchMB(page, Pattern("<i>(.*?)</i>"), 10), "A^^C");
  // Without a group every match yields an empty group 1: three empty values and two separators.
  EXPECT_EQ(GetMatchMB(page, Pattern("<i>.*?</i>"), 10), "^^");
  EXPECT_EQ(GetMatchMB(page, Pattern("<b>(.*?)</b>"), 10), "");
  // A pattern that does not compile gives an empty value.
  EXPECT_EQ(GetMatchMB(page, Pattern("<i>(.*?"), 10), "");
  EXPECT_EQ(GetMatchMB("<i><b>x</i>", Pattern("<i>(.*?)</i>"), 10), "x");
  // The unclosed "<b" makes tag stripping empty the only value, so no separator is added.
  EXPECT_EQ(GetMatchMB("<i><b x</i>", Pattern("<i>(.*?)</i>"), 10), "");
}

TEST(GetMatchMB2, TakesTheTextBetweenTheFirstStartAndTheNextEnd) {
  struct Case {
    std::string page;
    std::string alternative;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"电话：123<br>电话：456<br>", "电话：(:SP:)<br>", "123"},
      {"<br>电话：<b>123</b><br>", "电话：(:SP:)<br>", "123"},
      {"电话：123", "电话：(:SP:)<br>", ""},
      {"<br>电话：123", "电话：(:SP:)<br>", ""},  // the end must follow the start
      {"电话：123<br>", "(:SP:)<br>", ""},
      {"电话：123<br>", "电话：(:SP:)", ""},
      {"a1b(:SP:)c", "a(:SP:)b(:SP:)c", "1"},
  };
  for (const Case& c : cases) {
    // The marker is the byte offset of "(:SP:)" in the alternative; the start text lies before it
    // and the end text after it.
    const std::size_t marker = c.alternative.find("(:SP:)");
    EXPECT_EQ(GetMatchMB2(c.page, c.alternative, 50, marker), c.expected) << c.alternative;
  }
  // "电话：" is 9 UTF-8 bytes, so 9 is its marker, and the limit of 4 keeps "1234".
  EXPECT_EQ(GetMatchMB2("电话：123456<br>", "电话：(:SP:)<br>", 4, 9), "1234");
  // A marker past the end of the alternative gives an empty value.
  EXPECT_EQ(GetMatchMB2("a1b", "a(:SP:)b", 10, 99), "");
}

TEST(GetMatchMB3, PicksTheFirstIndexThatNamesACell) {
  const std::vector<std::string> cells = {"长沙恒远", " <b>王建国</b> ", "0731-1234", "", "410007"};
  struct Case {
    std::string indexTemplate;
    std::string expected;
  };
  // Indexes are tried in "||" order, and the first that names an existing cell wins even if that
  // cell is empty, as "||3||0" shows. "x", "2.0", negative numbers and indexes past the last cell
  // are skipped, while spaces around a number are allowed.
  const std::vector<Case> cases = {
      {"9||2", "0731-1234"}, {"1", "王建国"},     {"x||-1||4", "410007"}, {"5", ""}, {"", ""},
      {"||3||0", ""},        {" 0 ", "长沙恒远"}, {"2.0||0", "长沙恒远"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetMatchMB3(cells, c.indexTemplate, 50), c.expected) << c.indexTemplate;
  }
  EXPECT_EQ(GetMatchMB3({}, "0", 50), "");
  // A 4-byte CP936 limit keeps two Chinese characters.
  EXPECT_EQ(GetMatchMB3(cells, "0", 4), "长沙");
}

}  // namespace
}  // namespace qorvane::harvest
