#pragma once

#include "app/AppState.h"
#include "harvest/search/SearchSession.h"

namespace qorvane::app {

// The settings a search starts with, from the settings in memory and the installation.
harvest::SearchSettings SearchSettingsOf(const AppState& state);

inline constexpr const char* kCookieFile = "cookies.txt";

}  // namespace qorvane::app
