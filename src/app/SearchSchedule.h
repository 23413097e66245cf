#pragma once

// The weekly search schedule, ticked once a second by its owner (the main window's timer,
// or the headless scheduler): it starts at most one search per run between two
// confirmations of the settings, at the chosen minute of a chosen week day, never while a
// search runs. Time comes from the caller's clock.

#include <chrono>
#include <optional>

#include "store/AppSettings.h"

namespace qorvane::app {

using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

class SearchSchedule {
 public:
  // True when the schedule starts a search now; the fired flag is then set.
  bool Tick(LocalTime now, bool searching, const store::AppSettings& settings);
  // At start-up and when the settings dialog is confirmed.
  void Rearm() { fired_ = false; }
  bool Fired() const { return fired_; }

 private:
  bool fired_ = false;
};

// When a scheduled search that started at startedAt stops, with "停止搜索于" (TeskAutoEnd)
// on: the first moment after the start minute whose time of day is the end time (the next
// day when the end is not later that day); nullopt when the switch is off.
std::optional<LocalTime> ScheduledSearchEnd(LocalTime startedAt,
                                            const store::AppSettings& settings);

// The first scheduled minute at or after the minute of now, for a scheduler that sleeps until
// then; nullopt when no week day is chosen.
std::optional<LocalTime> NextScheduledStart(LocalTime now, const store::AppSettings& settings);

}  // namespace qorvane::app
