/*
 * Checks ListTemplate, which pulls links from a listing page, and PageCountRule, which reads a
 * page count from it. A list template holds rules separated by "$$". Each rule is a pattern,
 * optionally followed by "$N$" and an exclusion text, then optionally by "||" and an address
 * template. In that template (ID) takes group 1, (PAGENUM) a page number, and <...> is an
 * arithmetic expression. Without an address template a link is the cleaned whole match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harvest/expr/ExpressionError.h"
#include "harvest/fetch/PageText.h"
#include "harvest/template/ListTemplate.h"
#include "harvest/template/PageCountRule.h"
#include "harvest/template/PatternCache.h"
#include "support/Fixtures.h"

namespace qorvane::harvest {
namespace {

class ListPage : public ::testing::Test {
 protected:
  // Keeps only the link text of each ListLink, in the order Apply returns them.
  std::vector<std::string> Links(std::string_view listTemplate) {
    std::vector<std::string> links;
    for (const ListLink& found : ListTemplate(listTemplate, patterns_).Apply(page_)) {
      links.push_back(found.link);
    }
    return links;
  }

  const std::string page_ = DecodePage(test::FixtureFile("pages/list.htm"), 1);
  PatternCache patterns_;
};

using LinkList = std::vector<std::string>;

TEST_F(ListPage, TakesTheCleanedWholeMatchWithoutAnAddressTemplate) {
  // The whole match includes the quotes, which link cleaning removes. Duplicates are kept, so
  // 10234 appears twice.
  EXPECT_EQ(Links("\"/com/\\d+\\.htm\"||"),
            (LinkList{"/com/10234.htm", "/com/10236.htm", "/com/10234.htm"}));
  // The look-behind keeps "href=" out of the whole match, and all four links are found.
  EXPECT_EQ(Links("(?<=href=.)/com/\\d+\\.htm"),
            (LinkList{"/com/10234.htm", "/com/10235.htm", "/com/10236.htm", "/com/10234.htm"}));
}

TEST_F(ListPage, BuildsLinksFromTheAddressTemplate) {
  // (PAGENUM) becomes 0 here, since Apply is given no page number.
  EXPECT_EQ(Links("/com/(\\d+)\\.htm'||show.asp?id=(ID)&p=(PAGENUM)"),
            LinkList{"show.asp?id=10235&p=0"});
  // <(ID)+1> is evaluated: 10235 + 1 = 10236 and 10236 + 1 = 10237.
  EXPECT_EQ(Links("/com/(1023[56])\\.htm||/detail/<(ID)+1>.htm"),
            (LinkList{"/detail/10236.htm", "/detail/10237.htm"}));
  // A leading "^" keeps the matched address in front: two addresses in one entry.
  EXPECT_EQ(
      Links("/com/1023[45]\\.htm||^&page=2"),
      (LinkList{"/com/10234.htm^&page=2", "/com/10235.htm^&page=2", "/com/10234.htm^&page=2"}));
}

TEST_F(ListPage, AppliesEveryRuleWithItsOwnExclusionText) {
  const std::vector<ListLink> found =
      ListTemplate(R"(/news/\d+\.htm$N$/news/$$(/com/1023[45]\.htm)$N$||(ID)$$)", patterns_)
          .Apply(page_);
  // One link comes from the first rule and three from the second, in rule order.
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].link, "/news/10237.htm");
  EXPECT_EQ(found[0].exclusion, "/news/");
  EXPECT_EQ(found[1].link, "/com/10234.htm");
  EXPECT_EQ(found[1].exclusion, "");
  EXPECT_EQ(found[3].link, "/com/10234.htm");
}

TEST_F(ListPage, ARuleWhosePatternFailsGivesNoLinks) {
  // The first rule does not compile, yet the rule after "$$" still gives its link.
  EXPECT_EQ(Links("(/com/$$/com/10236\\.htm"), LinkList{"/com/10236.htm"});
  // This rule compiles but can backtrack without end; like any runaway pattern, it yields nothing.
  EXPECT_EQ(Links("(?:(\\w|\\w)+)+!$$/com/10236\\.htm"), LinkList{"/com/10236.htm"});
  EXPECT_EQ(Links(""), LinkList{});
  EXPECT_EQ(Links("$$"), LinkList{});
}

// 1/((ID) − 10235) gives 1/−1 = −1 for 10234 and 1/1 = 1 for 10236, so only the link for 10235 is
// dropped.
TEST_F(ListPage, AFailingAddressExpressionLosesOnlyItsOwnLink) {
  // Division by zero for 10235 alone.
  EXPECT_EQ(Links("/com/(\\d+)\\.htm||/x/<1/((ID)-10235)>.htm"),
            (LinkList{"/x/-1.htm", "/x/1.htm", "/x/-1.htm"}));
  // Every link of the first rule fails, but the second rule is unaffected.
  EXPECT_EQ(Links("/com/(\\d+)\\.htm||/x/<(ID)/0>.htm$$/com/10236\\.htm"),
            LinkList{"/com/10236.htm"});
}

TEST(PageCountRule, ReadsThePageCountFromTheFirstMatch) {
  const std::string page = DecodePage(test::FixtureFile("pages/list.htm"), 1);
  PatternCache patterns;
  struct Case {
    std::string rule;
    int expected;
  };
  // The count is taken from the digits in group 1, and group 1 without digits gives 1. No match,
  // an empty rule or a rule that does not compile keeps the passed value 7. An expression after
  // "||" is applied with (ID) as the number, and an empty expression leaves the number as it is.
  const std::vector<Case> cases = {
      {"共(\\d+)页", 25},
      {"(共\\d+页)", 25},
      {"共(\\d+)页||(ID)*2", 50},
      {"共(\\d+)页||", 25},
      {"(共)", 1},        // no digits
      {"共(\\d+)条", 7},  // no match: unchanged
      {"", 7},
      {"共(\\d+", 7},     // does not compile
      {"第(\\d+)页", 1},  // the first match counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageCountRule(c.rule, patterns).Apply(page, 7), c.expected) << c.rule;
  }
  // Unlike ListTemplate, PageCountRule does not absorb a failing expression: ExpressionError
  // reaches the caller.
  EXPECT_THROW(PageCountRule("共(\\d+)页||(ID)/0", patterns).Apply(page, 7), ExpressionError);
}

}  // namespace
}  // namespace qorvane::harvest
