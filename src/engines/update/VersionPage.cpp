/*
 * Finds the release-date marker and the data-time marker in the version page, each with a pattern
 * compiled once, and cleans each marker's first capture group in the same way.
 */
#include "engines/update/VersionPage.h"

#include "base/Strings.h"
#include "harvest/template/Pattern.h"

namespace qorvane::engines {
namespace {

std::optional<std::string> Marker(std::string_view page, const harvest::Pattern& pattern) {
  const auto match = pattern.FindFirst(page);
  if (!match) {
    return std::nullopt;
  }
  return CleanMarkerText(match->group1);
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

VersionMarkers ReadVersionMarkers(std::string_view page) {
  // Static, so each pattern is built on the first call only. The data pattern's group may take a
  // second word after blanks, as in a date followed by a time.
  static const harvest::Pattern releasePattern(R"(<!--date(\S+)Main -->)");
  static const harvest::Pattern dataPattern(R"(<!--SJStart(\S+\s*\S*)SjEnd -->)");
  return {Marker(page, releasePattern), Marker(page, dataPattern)};
}

std::string CleanMarkerText(std::string_view captured) {
  std::string text(TrimBlanks(captured));
  std::erase(text, '"');
  std::erase(text, '\'');
  text = text::ReplaceAll(text, "&nbsp;", "");
  text = text.substr(0, text.find('<'));
  return text.substr(0, text.find('>'));
}

}  // namespace qorvane::engines
