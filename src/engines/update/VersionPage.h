#pragma once

// The two markers of the update server's version page.

#include <optional>
#include <string>
#include <string_view>

namespace qorvane::engines {

struct VersionMarkers {
  std::optional<std::string> releaseDate;  // the newest program version's release date
  std::optional<std::string> dataTime;     // the time of the newest engine data
};

// Each marker's first group, cleaned; nullopt for a marker the page lacks.
VersionMarkers ReadVersionMarkers(std::string_view page);

// Blanks trimmed; double and single quotes and "&nbsp;" removed; cut before the first "<" and
// before the first ">".
std::string CleanMarkerText(std::string_view captured);

}  // namespace qorvane::engines
