#pragma once

// A small, forgiving reader of HTML pages for the template wizard: the page's tags with their
// parameters, its texts, and the items the wizard passes over, in document order. It never
// fails: any byte sequence gives items, in time linear in the page's size.

#include <string_view>
#include <vector>

namespace qorvane::engines {

enum class HtmlItemKind {
  Tag,          // "<name params>", closing tags included ("</a>" is named "/a")
  Text,         // raw text between two tags, or the whole content of a script or style element
  Comment,      // "<!-- ... -->"
  ServerBlock,  // "<% ... %>"
};

// One parameter of a tag, its name as written and its value without surrounding quotes (empty
// when the parameter has none).
struct HtmlParam {
  std::string_view name;
  std::string_view value;
};

// Every view points into the page text, which must outlive the items.
struct HtmlItem {
  HtmlItemKind kind = HtmlItemKind::Text;
  std::string_view text;  // the item's source text, marks included; never empty
  std::string_view name;  // a tag's name as written: the text after "<" up to the first blank
  std::vector<HtmlParam> params;
};

// The items of the page in document order. A tag, comment or "<%" block left open runs to the
// end of the page; a quote that nothing closes is an ordinary character of its value.
std::vector<HtmlItem> TokenizeHtml(std::string_view page);

}  // namespace qorvane::engines
