#include "app/SearchSettingsOf.h"

#include "store/Settings.h"

namespace qorvane::app {

harvest::SearchSettings SearchSettingsOf(const AppState& state) {
  const store::AppSettings& settings = state.settings;
  harvest::SearchSettings search;
  search.maxSearch = settings.maxSearch;
  search.maxThread = settings.maxThread;
  search.autoSaveCount = settings.autoSaveCount;
  search.pauseOn = settings.pauseOn;
  search.pauseAfterRecords = settings.pauseAfterRecords;
  search.pauseSeconds = settings.pauseSeconds;
  search.afterSearchActionOn = settings.afterSearchActionOn;
  search.afterSearchActionIndex = settings.afterSearchActionIndex;
  search.fetch.timeoutSeconds = settings.searchTimeOut;
  search.fetch.cookieJarFile = state.appDir + kCookieFile;
  if (settings.proxyOn && !settings.proxyAddress.empty()) {
    search.fetch.proxyHost = settings.proxyAddress;
    search.fetch.proxyPort = store::IntOr(settings.proxyPort, 0);
  }
  return search;
}

}  // namespace qorvane::app
