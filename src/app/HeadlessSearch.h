#pragma once

// One search of the headless program, from its start to its saved end: progress lines while
// it runs, Ctrl-C (or SIGTERM) stops and saves, a summary per engine at the end, and the
// after-search action with its countdown when one was asked for.

#include <optional>
#include <string>

#include "app/AppState.h"
#include "app/PowerActions.h"
#include "app/SearchSchedule.h"
#include "base/Clock.h"
#include "harvest/search/SearchMode.h"

namespace qorvane::app {

struct HeadlessSearchRequest {
  store::EngineList* engines = nullptr;
  harvest::SearchMode mode = harvest::SearchMode::EngineList;
  std::string keyword;
  std::string region;
  // Taken after a search that ended by itself, never after a stop.
  std::optional<PowerAction> after;
  // The schedule's end time: the search stops and saves there.
  std::optional<LocalTime> stopAt;
};

// Runs the search on the started state (the AppDir's lock held) and shuts down; returns the
// exit status.
int RunHeadlessSearch(AppState& state, const HeadlessSearchRequest& request, PowerActions& power,
                      const Clock& clock);

}  // namespace qorvane::app
