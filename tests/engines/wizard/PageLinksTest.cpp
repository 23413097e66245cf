/*
 * Specifies ExtractLinks, which scans HTML for a tags and returns each trimmed link text paired
 * with its target, plus every target it met in page order. The skipped-tag list names inner tags
 * whose text is joined into the link text; other inner tags hide it. For an href of # an address
 * in an onClick handler is taken instead. An optional callback receives one trace line per text
 * with its target and tag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/wizard/PageLinks.h"

namespace qorvane::engines {
namespace {

// "text -> target" per link.
std::vector<std::string> Described(const PageLinks& found) {
  std::vector<std::string> lines;
  for (const PageLink& link : found.links) {
    lines.push_back(link.text + " -> " + link.target);
  }
  return lines;
}

TEST(PageLinks, PairsEachLinkTextWithItsTarget) {
  struct Case {
    const char* what;
    std::string page;
    std::vector<std::string> skippedTags;
    std::vector<std::string> links;
  };
  // 长沙 is short enough to be joined with 公司 across a passed-over b, while 长沙市 is not, so only it
  // is kept; B matches b; onClick is read only for a # link and only when spelt onClick, so
  // ONCLICK leaves #; a comment is dropped but a passed-over script still gives its content as
  // text.
  const Case cases[] = {
      {"plain links, texts trimmed",
       "<li><a href=\"/com/1.html\">长沙某某有限公司</a></li>\r\n"
       "<li><a href='/com/2.html'>\r\n  株洲某某有限公司  </a></li>",
       {},
       {"长沙某某有限公司 -> /com/1.html", "株洲某某有限公司 -> /com/2.html"}},
      {"a short text split by a passed-over tag is joined",
       R"~(<a href="/com/1.html"><b>长沙</b>公司</a>)~",
       {"b"},
       {"长沙公司 -> /com/1.html"}},
      {"a first part longer than 5 bytes is not joined",
       R"~(<a href="/com/1.html"><B>长沙市</B>公司</a>)~",
       {"b"},
       {"长沙市 -> /com/1.html"}},
      {"an inner tag not passed over hides the link text",
       R"~(<a href="/com/1.html"><b>长沙</b>公司</a>)~",
       {},
       {}},
      {"tag and parameter names in any case",
       R"~(<A HREF="/com/1.html">长沙公司</A>)~",
       {},
       {"长沙公司 -> /com/1.html"}},
      {"an onClick handler names the address of a # link",
       R"~(<a href="#" onClick="window.open('new','/com/3.html')">天心公司</a>)~",
       {},
       {"天心公司 -> /com/3.html"}},
      {"an onClick handler without an address keeps #",
       R"~(<a href="#" onClick="show('box')">更多</a>)~",
       {},
       {"更多 -> #"}},
      {"an onClick handler is read only for a # link and only so spelt",
       R"~(<a href="a.html" onClick="go('b.html')">甲</a><a href="#" ONCLICK="go('c.html')">乙</a>)~",
       {},
       {"甲 -> a.html", "乙 -> #"}},
      {"a link without text gives no pair",
       R"~(<a href="/top.html"><img src="t.gif"></a>)~",
       {},
       {}},
      {"a comment is passed over, a script's content is a text like any other",
       R"~(<a href="/com/1.html"><!-- x --><script>var a;</script></a>)~",
       {"script"},
       {"var a; -> /com/1.html"}},
  };
  // A link without text is left out of the pairs, so its case expects an empty list.
  for (const Case& c : cases) {
    EXPECT_EQ(Described(ExtractLinks(c.page, c.skippedTags)), c.links) << c.what;
  }
}

TEST(PageLinks, ListsEveryTargetEachTimeAParameterSetsIt) {
  const PageLinks found = ExtractLinks(
      R"~(<a class="c" href="/com/1.html" target="_blank"><font size=2>长沙公司</font></a>)~"
      R"~(<a href="#" onClick="go('/com/2.html')">株洲公司</a><p class="x">)~"
      R"~(<a href="/com/1.html">长沙公司</a>)~",
      {"font"});
  // The # link counts twice, once for its href and once for the address its onClick sets, and the
  // repeated /com/1.html is listed again rather than merged.
  const std::vector<std::string> targets{"/com/1.html", "#", "/com/2.html", "/com/1.html"};
  EXPECT_EQ(found.allTargets, targets);
}

TEST(PageLinks, ALongTargetFollowedByManyParametersIsListedOnce) {
  // A target of 1 << 20 = 1048576 bytes followed by 200000 bare parameters must still be listed
  // once and come back whole.
  std::string page = "<a href=\"" + std::string(1 << 20, 'x') + "\"";
  for (int i = 0; i < 200000; ++i) {
    page += " p";
  }
  page += ">某某公司</a>";
  const PageLinks found = ExtractLinks(page, {});
  ASSERT_EQ(found.allTargets.size(), 1U);
  ASSERT_EQ(found.links.size(), 1U);
  EXPECT_EQ(found.links[0].target.size(), 1U << 20);
}

TEST(PageLinks, TracesEachTextWithItsTargetAndTag) {
  std::vector<std::string> lines;
  // Text outside a link is traced too: 头 in p gives a line with an empty target, each line being
  // text, target and tag joined by commas.
  ExtractLinks(R"~(<p>头</p><a href="/com/1.html">长沙公司</a>)~", {},
               [&lines](const std::string& line) { lines.push_back(line); });
  const std::vector<std::string> expected{"头,,p", "长沙公司,/com/1.html,a"};
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace qorvane::engines
