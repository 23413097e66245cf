#pragma once

// Where the program's browser windows go for an address the user typed.

#include <optional>
#include <string>
#include <string_view>

namespace qorvane::app {

// The address to open: nullopt for an empty one; "http://" in front of one that begins with
// neither "http://" nor "https://" in any letter case; anything else as typed.
std::optional<std::string> BrowserTarget(std::string_view typed);

}  // namespace qorvane::app
