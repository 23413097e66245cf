#include "engines/authoring/TemplateFromKeywords.h"

#include <optional>
#include <vector>

#include "base/Cp936.h"
#include "base/Strings.h"

namespace qorvane::engines {
namespace {

constexpr std::string_view kWordGroup = R"((\S+))";
constexpr std::string_view kWordsGroup = R"((\S+\s*\S*))";
// A label this far into the page counts only when a tag ends just before it.
constexpr std::size_t kLabelFreeStart = 10;
constexpr std::size_t kLabelTagReach = 8;
constexpr std::size_t kShortestValue = 2;
constexpr std::size_t kTailPerNode = 3;
constexpr std::string_view kOptionEnd = "</option>";

bool HoldsLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// A label far into the page is taken only as the text right after a tag.
bool LabelCounts(std::string_view page, std::size_t at) {
  const std::string_view before = page.substr(0, at);
  return text::Cp936Length(before) < kLabelFreeStart ||
         text::LastCp936Bytes(before, kLabelTagReach).find('>') != std::string_view::npos;
}

std::string WithoutSeparators(std::string_view value) {
  std::string cleaned(value);
  for (const std::string_view separator : {":", "：", " ", "&nbsp;"}) {
    cleaned = text::ReplaceAll(cleaned, separator, "");
  }
  return cleaned;
}

// What the walk over the text nodes after a label found.
struct NodeTemplate {
  std::string text;
  std::size_t nodeStart = 0;  // where the node begins in the walked text
};

// The value right after the label, up to the next tag; nullopt when that does not give a
// template without option lists.
std::optional<std::string> TemplateFromInlineValue(std::string_view rest, std::size_t labelSize) {
  const std::size_t tag = rest.find('<');
  if (tag == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string value = WithoutSeparators(rest.substr(labelSize, tag - labelSize));
  if (text::Cp936Length(value) < kShortestValue) {
    return std::nullopt;
  }
  std::string result = text::ReplaceAll(rest.substr(0, tag + 1), value,
                                        HoldsLineBreak(value) ? kWordsGroup : kWordGroup);
  if (result.find(kOptionEnd) != std::string::npos) {
    return std::nullopt;
  }
  return result;
}

// The first text node after the label that is longer than a stray mark.
std::optional<NodeTemplate> TemplateFromNextNode(std::string_view rest) {
  std::size_t cursor = 0;
  std::size_t examined = 0;
  while (true) {
    const std::size_t tagEnd = rest.find('>', cursor);
    if (tagEnd == std::string_view::npos) {
      return std::nullopt;
    }
    const std::size_t nodeStart = tagEnd + 1;
    const std::size_t nextTag = rest.find('<', nodeStart);
    const std::size_t nodeEnd = nextTag == std::string_view::npos ? rest.size() : nextTag;
    const std::string_view node = text::TrimControl(rest.substr(nodeStart, nodeEnd - nodeStart));
    ++examined;
    if (text::Cp936Length(node) <= kShortestValue) {
      if (nextTag == std::string_view::npos) {
        return std::nullopt;
      }
      cursor = nextTag + 1;
      continue;
    }
    const std::size_t end = nextTag == std::string_view::npos ? rest.size() : nextTag + 1;
    std::string result(rest.substr(0, end));
    result += text::CutToCp936Bytes(rest.substr(end), kTailPerNode * examined);
    const bool severalWords = node.find(' ') != std::string_view::npos || HoldsLineBreak(node);
    result = text::ReplaceAll(result, node, severalWords ? kWordsGroup : kWordGroup);
    result = text::ReplaceAll(result, "?", R"(\?)");
    return NodeTemplate{std::move(result), nodeStart};
  }
}

}  // namespace

std::string TemplateFromKeywords(std::string_view page, std::string_view keywords) {
  std::vector<std::string> labels;
  for (std::string& label : text::Split(keywords, ",")) {
    if (!label.empty()) {
      labels.push_back(std::move(label));
    }
  }
  // A template that lands in an option list starts the search again behind that node; the
  // text searched shrinks every time, so this ends.
  std::string_view text = page;
  bool searchAgain = true;
  while (searchAgain) {
    searchAgain = false;
    for (const std::string& label : labels) {
      const std::size_t at = text.find(label);
      if (at == std::string_view::npos || !LabelCounts(text, at)) {
        continue;
      }
      const std::string_view rest = text.substr(at);
      if (auto fromValue = TemplateFromInlineValue(rest, label.size())) {
        return *fromValue;
      }
      const std::optional<NodeTemplate> found = TemplateFromNextNode(rest);
      if (!found) {
        continue;
      }
      if (found->text.find(kOptionEnd) == std::string::npos) {
        return text::CutToCp936Bytes(found->text, kKeywordTemplateLimit);
      }
      text = rest.substr(found->nodeStart);
      searchAgain = true;
      break;
    }
  }
  return {};
}

}  // namespace qorvane::engines
