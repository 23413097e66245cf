// Any bytes as a page: the items follow each other without gap or overlap and cover the
// whole page, each is marked as its kind says, and every tag's name and parameters lie
// inside the tag's own text. The wizard's reading of the page as a list page keeps every
// link's target among the targets it met and takes its company link from the links; its
// field templates from the page and the part after a NUL byte keep one entry per row.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engines/wizard/FieldTemplateAnalysis.h"
#include "engines/wizard/HtmlTokenizer.h"
#include "engines/wizard/ListPagePattern.h"
#include "engines/wizard/ListTemplateGuess.h"
#include "engines/wizard/PageLinks.h"

namespace {

using qorvane::engines::HtmlItem;
using qorvane::engines::HtmlItemKind;

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool Inside(std::string_view part, std::string_view whole) {
  return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

void CheckItem(const HtmlItem& item) {
  switch (item.kind) {
    case HtmlItemKind::Tag:
      Check(item.text.front() == '<');
      Check(!item.name.empty() && item.name.data() == item.text.data() + 1);
      Check(Inside(item.name, item.text));
      break;
    case HtmlItemKind::Comment:
      Check(item.text.starts_with("<!--"));
      break;
    case HtmlItemKind::ServerBlock:
      Check(item.text.starts_with("<%"));
      break;
    case HtmlItemKind::Text:
      Check(item.params.empty());
      break;
  }
  for (const auto& param : item.params) {
    Check(!param.name.empty());
    Check(Inside(param.name, item.text) && Inside(param.value, item.text));
  }
}

void CheckListPageReading(std::string_view page) {
  using namespace qorvane::engines;
  const PageLinks found = ExtractLinks(page, {"b", "font"});
  const auto met = [&found](const std::string& target) {
    return std::find(found.allTargets.begin(), found.allTargets.end(), target) !=
           found.allTargets.end();
  };
  for (const PageLink& link : found.links) {
    Check(!link.text.empty() && met(link.target));
  }
  const ListTemplateGuess guess = GuessListTemplate(found.links, {"公司", "Co"});
  Check(guess.listTemplate.empty() || met(guess.companyLink));
  FindListPagePattern("http://www.example.com/gs/list.asp?page=1", found,
                      [page] { return std::string(page.substr(0, 64)); });
}

void CheckFieldTemplates(std::string_view input) {
  using namespace qorvane::engines;
  const std::size_t nul = input.find('\0');
  const std::string_view pageA = input.substr(0, nul);
  const std::string_view pageB = nul == std::string_view::npos ? input : input.substr(nul + 1);
  const std::vector<std::string> rows{"公司名称", "联系人", "职务", "电话,Tel", "地址"};
  std::vector<std::string> templates(rows.size());
  DeriveFieldTemplates(
      pageA, pageB, rows, {{"公司"}, {"先生"}, {"经理"}}, true, [](const std::string&) {},
      templates);
  Check(templates.size() == rows.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const char* next = page.data();
  for (const HtmlItem& item : qorvane::engines::TokenizeHtml(page)) {
    Check(!item.text.empty() && item.text.data() == next);
    next += item.text.size();
    Check(Inside(item.text, page));
    CheckItem(item);
  }
  Check(next == page.data() + page.size());
  CheckListPageReading(page);
  CheckFieldTemplates(page);
  return 0;
}
