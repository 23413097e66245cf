/*
 * Pins how GuessListTemplate builds a regular expression for company links from a page's links. It
 * keeps only links whose text holds a company word and is long enough, walks neighbouring pairs of
 * them, and generalises the first pair whose targets differ in a way it can express. The result
 * holds that template and the first link of the accepted pair. The second test gets its links from
 * ExtractLinks on real markup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/wizard/ListTemplateGuess.h"

namespace qorvane::engines {
namespace {

TEST(ListTemplateGuess, GeneralisesTheFirstPairOfCompanyLinksThatAllowsIt) {
  struct Case {
    const char* what;
    std::vector<PageLink> links;
    std::string listTemplate;
    std::string companyLink;
  };
  // Ids 12 and ab differ in a non-digit value, so the group becomes (\S+) and the first ? is
  // escaped; in the third case the first pair differs in three pieces, so the next pair starts
  // from /b/2/x_2.htm; a公司 is too short while ab公司 is kept; one company link or two equal targets
  // give nothing.
  const Case cases[] = {
      {"two company links",
       {{"长沙某某有限公司", "/com/1234.html"}, {"株洲某某有限公司", "/com/5678.html"}},
       R"(/com/(\d+).html)",
       "/com/1234.html"},
      {"the first ? is escaped",
       {{"长沙某某公司", "show.asp?id=12"}, {"株洲某某公司", "show.asp?id=ab"}},
       R"(show.asp\?id=(\S+))",
       "show.asp?id=12"},
      {"a pair differing in three pieces moves on with its second link",
       {{"甲某某公司", "/a/1/x_1.htm"},
        {"乙某某公司", "/b/2/x_2.htm"},
        {"丙某某公司", "/b/3/x_2.htm"}},
       R"(/b/(\d+)/x_2.htm)",
       "/b/2/x_2.htm"},
      {"links without a company word or of 5 bytes or fewer are passed",
       {{"首页", "/index.html"},
        {"a公司", "/com/9.html"},
        {"ab公司", "/com/1.html"},
        {"下一页下一页", "/list_2.html"},
        {"株洲某公司", "/com/2.html"}},
       R"(/com/(\d+).html)",
       "/com/1.html"},
      {"a single company link", {{"长沙某某公司", "/com/1.html"}, {"首页", "/"}}, "", ""},
      {"equal targets", {{"长沙某某公司", "/com/1.html"}, {"长沙某某公司", "/com/1.html"}}, "", ""},
  };
  for (const Case& c : cases) {
    // Each case is guessed on its own with the same word list.
    const ListTemplateGuess guess = GuessListTemplate(c.links, {"", "公司"});
    EXPECT_EQ(guess.listTemplate, c.listTemplate) << c.what;
    EXPECT_EQ(guess.companyLink, c.companyLink) << c.what;
  }
}

TEST(ListTemplateGuess, WorksFromAPageThroughItsLinks) {
  const std::string page =
      "<ul><li><a href=\"/index.html\">首页</a></li>"
      "<li><a href=\"/com/1234.html\" target=\"_blank\"><font color=red>长沙</font>某某有限公司</a>"
      "</li><li><a href=\"/com/5678.html\" target=\"_blank\">株洲某某有限公司</a></li></ul>";
  // Text inside font is joined into the link text, so the first name still holds 有限公司 and its link
  // opens the pair.
  const PageLinks found = ExtractLinks(page, {"font"});
  const ListTemplateGuess guess = GuessListTemplate(found.links, {"有限公司"});
  EXPECT_EQ(guess.listTemplate, R"(/com/(\d+).html)");
  EXPECT_EQ(guess.companyLink, "/com/1234.html");
}

}  // namespace
}  // namespace qorvane::engines
