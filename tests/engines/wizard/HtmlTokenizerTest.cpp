/*
 * Checks TokenizeHtml, which splits a page into tag, text, comment and server-block items whose
 * names, values and texts are string_views into the page. Describe flattens the items into one
 * line each, so every case compares the whole item sequence. The tables cover well-formed markup,
 * raw-content elements and broken markup. A final test proves on one-megabyte hostile pages that
 * the items tile the page exactly and are produced within 5 s.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engines/wizard/HtmlTokenizer.h"

namespace qorvane::engines {
namespace {

using namespace std::string_literals;

// One line per item: "tag a [href=x] [class=c]", "text ...", "comment ...", "server ...".
std::vector<std::string> Describe(std::string_view page) {
  // A tag's line shows its name and each parameter. Comments and server blocks print their raw
  // text, delimiters included.
  std::vector<std::string> lines;
  for (const HtmlItem& item : TokenizeHtml(page)) {
    switch (item.kind) {
      case HtmlItemKind::Tag: {
        std::string line = "tag " + std::string(item.name);
        for (const HtmlParam& param : item.params) {
          line += " [" + std::string(param.name) + "=" + std::string(param.value) + "]";
        }
        lines.push_back(line);
        break;
      }
      case HtmlItemKind::Text:
        lines.push_back("text " + std::string(item.text));
        break;
      case HtmlItemKind::Comment:
        lines.push_back("comment " + std::string(item.text));
        break;
      case HtmlItemKind::ServerBlock:
        lines.push_back("server " + std::string(item.text));
        break;
    }
  }
  return lines;
}

struct Case {
  const char* what;
  std::string page;
  std::vector<std::string> items;
};

// Quotes around values are removed and letter case is kept. Blanks around '=' are skipped. A
// parameter without a value gets an empty one, and a trailing '/' adds nothing. A '<' not followed
// by a name stays in the text, so "<<c>" gives the text "<" and then the tag c.
TEST(HtmlTokenizer, ReadsTagsParametersAndTextsInDocumentOrder) {
  const Case cases[] = {
      {"a link, quotes of either kind removed",
       R"~(<a href="/com/1.html" class='c'>长沙公司</a>)~",
       {"tag a [href=/com/1.html] [class=c]", "text 长沙公司", "tag /a"}},
      {"names keep their letter case",
       R"~(<A HREF=x onClick="window.open('/c/1.html')">)~",
       {"tag A [HREF=x] [onClick=window.open('/c/1.html')]"}},
      {"blanks around the equals sign", "<a href = \"x\"\n\tid=7 >", {"tag a [href=x] [id=7]"}},
      {"a parameter without value, an empty value",
       "<input checked name=q value=>",
       {"tag input [checked=] [name=q] [value=]"}},
      {"self-closing tags", "<br/><img src=a.gif />", {"tag br", "tag img [src=a.gif]"}},
      {"a quoted value holds blanks and >",
       R"~(<a title="a > b" href=x>t)~",
       {"tag a [title=a > b] [href=x]", "text t"}},
      {"a closing tag with a blank", "</a >x</TD>", {"tag /a", "text x", "tag /TD"}},
      {"a declaration and a processing instruction",
       "<!DOCTYPE html><?xml version=\"1\"?>",
       {"tag !DOCTYPE [html=]", "tag ?xml [version=1] [?=]"}},
      {"texts are raw, blanks and line breaks kept",
       "<td>\r\n</td> 电话： 123 <td>",
       {"tag td", "text \r\n", "tag /td", "text  电话： 123 ", "tag td"}},
      {"a < that opens nothing is text",
       "a < b <<c> 1<2 </ 3",
       {"text a < b <", "tag c", "text  1<2 </ 3"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(c.page), c.items) << c.what;
  }
}

// Script and style content up to the closing tag, in any letter case, is a single text item, and
// empty content gives no text item. A comment or <% block runs to its own closing delimiter,
// whatever '>' or tags it holds.
TEST(HtmlTokenizer, ScriptsStylesCommentsAndServerBlocksAreItemsOfTheirOwn) {
  const Case cases[] = {
      {"a comment hides the tags in it",
       "x<!-- <a href=y> -->z",
       {"text x", "comment <!-- <a href=y> -->", "text z"}},
      {"a <% block may hold >", "<% if a>b then %>t", {"server <% if a>b then %>", "text t"}},
      {"script content is one text, tags in it included",
       R"~(<script type="text/javascript">if (a<b) document.write("<a href='x'>");</script>)~",
       {"tag script [type=text/javascript]", R"~(text if (a<b) document.write("<a href='x'>");)~",
        "tag /script"}},
      {"style closed in another letter case, a </ inside kept",
       "<STYLE>p{x:'</p>'}</Style>",
       {"tag STYLE", "text p{x:'</p>'}", "tag /Style"}},
      {"an empty script gives no text",
       "<script src=a.js></script>",
       {"tag script [src=a.js]", "tag /script"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(c.page), c.items) << c.what;
  }
}

// Markup left open runs to the end of the page. A quote that nothing closes is an ordinary
// character, so the tag still ends at the next '>'. A parameter starting with '=' takes that text
// as its name.
TEST(HtmlTokenizer, OpenMarkupRunsToTheEndAndUnclosedQuotesAreOrdinary) {
  const Case cases[] = {
      {"a tag left open", "t<a href=x", {"text t", "tag a [href=x]"}},
      {"a quote nothing closes ends at the tag's end",
       "<a href=\"x>text</a>",
       {"tag a [href=x]", "text text", "tag /a"}},
      {"a quote at the very end", "<a href=\"", {"tag a [href=]"}},
      {"a comment left open", "a<!-- b <c>", {"text a", "comment <!-- b <c>"}},
      {"a <% block left open", "<%= x", {"server <%= x"}},
      {"a script left open", "<script>var a = '<b>", {"tag script", "text var a = '<b>"}},
      {"a parameter starting with =", "<a =x>", {"tag a [=x=]"}},
      {"NUL bytes are ordinary characters",
       "<a\0b h\0=\"\0\">\0"s,
       {"tag a\0b [h\0=\0]"s, "text \0"s}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(c.page), c.items) << c.what;
  }
}

// Whole pieces are appended until there are at least `bytes` bytes, so the result can exceed that
// by up to piece.size() − 1, which the reserve covers.
std::string Repeat(std::string_view piece, std::size_t bytes) {
  std::string text;
  text.reserve(bytes + piece.size());
  while (text.size() < bytes) {
    text += piece;
  }
  return text;
}

// Compares pointers, so it holds only for a view into `whole` itself, never for an equal copy
// elsewhere.
bool Inside(std::string_view part, std::string_view whole) {
  return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

// The items of any page follow each other without gap or overlap, and every name and value
// lies inside its tag; large hostile pages are read in a time far from quadratic.
TEST(HtmlTokenizer, HostilePagesAreCoveredByTheirItemsQuickly) {
  constexpr std::size_t kMegabyte = 1 << 20;
  const std::string pages[] = {
      Repeat("<", kMegabyte),          Repeat("<a x=\"", kMegabyte),
      Repeat("<a x='y\" ", kMegabyte), Repeat("<a ", kMegabyte),
      Repeat("<!--", kMegabyte),       Repeat("<script>", kMegabyte),
      Repeat("</", kMegabyte),         Repeat("<a =", kMegabyte),
      Repeat("<%", kMegabyte),         "<a href=\"" + Repeat("x", kMegabyte) + "\">t</a>",
  };
  for (const std::string& page : pages) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<HtmlItem> items = TokenizeHtml(page);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::seconds(5)) << page.substr(0, 12);
    const char* next = page.data();
    // Each item must start exactly where the previous one ended and must be non-empty, and the
    // last must end at the page's end. Together these rule out gaps, overlaps and lost bytes.
    for (const HtmlItem& item : items) {
      ASSERT_EQ(item.text.data(), next) << page.substr(0, 12);
      ASSERT_FALSE(item.text.empty());
      next += item.text.size();
      for (const HtmlParam& param : item.params) {
        ASSERT_TRUE(Inside(param.name, item.text) && Inside(param.value, item.text));
      }
    }
    EXPECT_EQ(next, page.data() + page.size()) << page.substr(0, 12);
  }
  // The last page is a single tag with a one-megabyte quoted value. It must give three items, the
  // tag, the text "t" and the closing tag, with the value kept whole.
  const std::string& longValue = pages[std::size(pages) - 1];
  const std::vector<HtmlItem> items = TokenizeHtml(longValue);
  ASSERT_EQ(items.size(), 3U);
  ASSERT_EQ(items[0].params.size(), 1U);
  EXPECT_EQ(items[0].params[0].value.size(), kMegabyte);
}

}  // namespace
}  // namespace qorvane::engines
