/*
 * Cuts template texts at separators. SplitText does the cutting, and PickPart indexes its pieces.
 * CutAtFirst returns views into the given text, so that text must outlive the result.
 */
#include "harvest/template/TemplateText.h"

#include <utility>

namespace qorvane::harvest {

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  if (separator.empty()) {
    if (!text.empty()) {
      pieces.emplace_back(text);
    }
    return pieces;
  }
  std::size_t pos = 0;
  // The loop ends once pos reaches the end, which is why a trailing separator adds no empty piece:
  // "a||" gives {"a"}, while "||b" gives {"", "b"}.
  while (pos < text.size()) {
    const std::size_t found = text.find(separator, pos);
    if (found == std::string_view::npos) {
      pieces.emplace_back(text.substr(pos));
      break;
    }
    pieces.emplace_back(text.substr(pos, found - pos));
    pos = found + separator.size();
  }
  return pieces;
}

std::string PickPart(std::string_view text, std::string_view separator, std::ptrdiff_t index) {
  // Checked before the cast to size_t, which would turn a negative index into a huge one.
  if (index < 0) {
    return {};
  }
  std::vector<std::string> pieces = SplitText(text, separator);
  const auto wanted = static_cast<std::size_t>(index);
  return wanted < pieces.size() ? std::move(pieces[wanted]) : std::string();
}

TemplateCut CutAtFirst(std::string_view text, std::string_view separator) {
  // An empty separator counts as not found, so the whole text is the head and the tail is nullopt.
  const std::size_t found = separator.empty() ? std::string_view::npos : text.find(separator);
  if (found == std::string_view::npos) {
    return {text, std::nullopt};
  }
  return {text.substr(0, found), text.substr(found + separator.size())};
}

}  // namespace qorvane::harvest
