/*
 * Turns the stored application settings into the options a search and its page fetching run with.
 */
#include "app/SearchSettingsOf.h"

#include "store/Settings.h"

namespace qorvane::app {

harvest::FetchOptions FetchOptionsOf(const store::AppSettings& settings,
                                     const std::string& appDir) {
  harvest::FetchOptions fetch;
  fetch.timeoutSeconds = settings.searchTimeOut;
  fetch.cookieJarFile = appDir + kCookieFile;
  // A proxy is set only when it is switched on and has an address; the port text is read through
  // IntOr with 0 as its fallback.
  if (settings.proxyOn && !settings.proxyAddress.empty()) {
    fetch.proxyHost = settings.proxyAddress;
    fetch.proxyPort = store::IntOr(settings.proxyPort, 0);
  }
  return fetch;
}

harvest::SearchSettings SearchSettingsOf(const AppState& state) {
  harvest::SearchSettings search;
  // Assigns the settings to the SearchOptions base, then fills the fetch and per-host fields.
  static_cast<store::SearchOptions&>(search) = state.settings;
  search.fetch = FetchOptionsOf(state.settings, state.appDir);
  search.hosts.connections = state.settings.hostConnections;
  search.hosts.pause = std::chrono::milliseconds(state.settings.hostPauseMs);
  return search;
}

}  // namespace qorvane::app
