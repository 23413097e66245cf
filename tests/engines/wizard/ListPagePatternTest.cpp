/*
 * Checks how FindListPagePattern turns a list page's address and the links found on it into a
 * paged address with a (PAGENUM) placeholder, and when it falls back to the asking callback
 * instead. The table test feeds PageLinks directly and records whether the callback ran. The
 * second test runs the demo site's list page through ExtractLinks and GuessListTemplate first,
 * then derives the pattern from the same links.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/wizard/ListPagePattern.h"
#include "engines/wizard/ListTemplateGuess.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::engines {
namespace {

// Page 1 of the list that every case is derived against, so a link of only a query such as ?page=2
// continues list.asp.
constexpr std::string_view kListPage = "http://www.example.com/gs/list.asp?page=1";

TEST(ListPagePattern, TriesPagerLinksThenLinksToThePageThenAsks) {
  struct Case {
    const char* what;
    PageLinks found;
    std::string typed;
    std::string pattern;
    bool asked;
  };
  // In the second case the link text 2008年 yields nothing and is passed, and the pager link 3
  // gives page=1 against page=3, a step of 2 from 1, so the result is <(PAGENUM)*2+1>; only the
  // last two cases reach the callback.
  const Case cases[] = {
      {"a next-page link of only a query",
       {{{"长沙某某公司", "/com/1.html"}, {"下一页", "?page=2"}}, {}},
       "",
       "http://www.example.com/gs/list.asp?page=(PAGENUM)",
       false},
      {"a pager link that gives nothing is passed",
       {{{"2008年", "/news/2008.html"}, {"3", "list.asp?page=3"}}, {}},
       "",
       "http://www.example.com/gs/list.asp?page=<(PAGENUM)*2+1>",
       false},
      {"a link to the page's own name",
       {{}, {"/index.html", "list.asp", std::string(kListPage), "list.asp?page=2"}},
       "",
       "http://www.example.com/gs/list.asp?page=(PAGENUM)",
       false},
      {"the typed next page",
       {{{"首页", "/"}}, {"/"}},
       "list.asp?page=2",
       "http://www.example.com/gs/list.asp?page=(PAGENUM)",
       true},
      {"asking cancelled", {}, "", "", true},
  };
  for (const Case& c : cases) {
    bool asked = false;
    // The callback runs only when the page's own links yield no pattern; its typed answer is then
    // used like a found next-page link, and an empty answer leaves the pattern empty.
    const std::string pattern = FindListPagePattern(kListPage, c.found, [&] {
      asked = true;
      return c.typed;
    });
    EXPECT_EQ(pattern, c.pattern) << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
  }
}

TEST(ListPagePattern, ReadsTheDemoSitesListPage) {
  std::string page;
  for (const demo::DemoPage& demoPage : demo::DemoSitePages()) {
    if (demoPage.path == "/u8/list_1.htm") {
      page = demoPage.body;
    }
  }
  ASSERT_FALSE(page.empty());
  const std::string address = "http://127.0.0.1:8765/u8/list_1.htm";
  // Text inside b and font is joined into the link text, so company names split by markup still
  // hold the company word.
  const PageLinks found = ExtractLinks(page, {"b", "font"});
  const ListTemplateGuess guess = GuessListTemplate(found.links, {"公司"});
  EXPECT_EQ(guess.listTemplate, R"(com/(\d+).htm)");
  EXPECT_EQ(guess.companyLink, "com/3001.htm");
  EXPECT_EQ(FindListPagePattern(address, found, [] { return std::string(); }),
            "http://127.0.0.1:8765/u8/list_(PAGENUM).htm");
}

}  // namespace
}  // namespace qorvane::engines
