/*
 * Turns a page into field values in three ways: every match of a compiled pattern, the text
 * between two literal markers, or a numbered table cell. Each way passes the raw value through
 * CleanFieldText with the same maxLength, so each value gets the same cleaning and the same byte
 * limit.
 */
#include "harvest/template/TemplateMatch.h"

#include <cstdint>

#include "base/Strings.h"
#include "harvest/template/Pattern.h"
#include "harvest/template/TemplateText.h"
#include "harvest/template/TextCleaning.h"

namespace qorvane::harvest {

std::string GetMatchMB(std::string_view page, const Pattern& pattern, std::size_t maxLength) {
  std::string values;
  bool first = true;
  for (const Pattern::Match& match : pattern.FindAll(page)) {
    // "^" goes before every value but the first, so three matches give "a^b^c" and a middle value
    // that cleans to nothing gives "a^^c".
    if (!first) {
      values.push_back('^');
    }
    first = false;
    values += CleanFieldText(match.group1, maxLength);
  }
  return values;
}

std::string GetMatchMB2(std::string_view page, std::string_view alternative, std::size_t maxLength,
                        std::size_t markerPos) {
  // Both substr calls below depend on this check. For example, "<b>(:SP:)</b>" with markerPos 3
  // has 10 bytes from the marker on, at least the marker's 6, giving start "<b>" and end "</b>".
  if (markerPos > alternative.size() || alternative.size() - markerPos < kSplitMarker.size()) {
    return {};
  }
  const std::string_view startText = alternative.substr(0, markerPos);
  const std::string_view endText = alternative.substr(markerPos + kSplitMarker.size());
  // An empty start text would be found at 0 and an empty end text right where the value begins, so
  // either one gives no value.
  if (startText.empty() || endText.empty()) {
    return {};
  }
  const std::size_t start = page.find(startText);
  if (start == std::string_view::npos) {
    return {};
  }
  const std::size_t valueStart = start + startText.size();
  // The end text is searched only after the start text, so an end text that also occurs earlier in
  // the page is passed over.
  const std::size_t end = page.find(endText, valueStart);
  if (end == std::string_view::npos) {
    return {};
  }
  return CleanFieldText(page.substr(valueStart, end - valueStart), maxLength);
}

std::string GetMatchMB3(const std::vector<std::string>& cells, std::string_view indexTemplate,
                        std::size_t maxLength) {
  if (indexTemplate.empty() || cells.empty()) {
    return {};
  }
  // Pieces are tried in order. For "7||2" with five cells, 7 is out of range and 2 picks cells[2];
  // negative numbers and non-numbers are passed over.
  for (const std::string& piece : SplitText(indexTemplate, "||")) {
    const auto index = text::ParseInteger(piece);
    if (index && *index >= 0 && static_cast<std::uint64_t>(*index) < cells.size()) {
      return CleanFieldText(cells[static_cast<std::size_t>(*index)], maxLength);
    }
  }
  return {};
}

}  // namespace qorvane::harvest
