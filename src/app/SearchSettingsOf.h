#pragma once

#include <string>

#include "app/AppState.h"
#include "harvest/fetch/FetchOptions.h"
#include "harvest/search/SearchSession.h"

namespace qorvane::app {

// How pages are fetched with these settings: their time-out and proxy, the AppDir's cookie
// file.
harvest::FetchOptions FetchOptionsOf(const store::AppSettings& settings, const std::string& appDir);

// The settings a search starts with, from the settings in memory and the installation.
harvest::SearchSettings SearchSettingsOf(const AppState& state);

inline constexpr const char* kCookieFile = "cookies.txt";

}  // namespace qorvane::app
