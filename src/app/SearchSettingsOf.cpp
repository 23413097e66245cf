#include "app/SearchSettingsOf.h"

#include "store/Settings.h"

namespace qorvane::app {
namespace {

harvest::FetchOptions FetchOptionsOf(const AppState& state) {
  const store::AppSettings& settings = state.settings;
  harvest::FetchOptions fetch;
  fetch.timeoutSeconds = settings.searchTimeOut;
  fetch.cookieJarFile = state.appDir + kCookieFile;
  if (settings.proxyOn && !settings.proxyAddress.empty()) {
    fetch.proxyHost = settings.proxyAddress;
    fetch.proxyPort = store::IntOr(settings.proxyPort, 0);
  }
  return fetch;
}

}  // namespace

harvest::SearchSettings SearchSettingsOf(const AppState& state) {
  return {static_cast<const store::SearchOptions&>(state.settings), FetchOptionsOf(state)};
}

}  // namespace qorvane::app
