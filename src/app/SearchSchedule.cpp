/*
 * Decides when the weekly scheduled search starts and stops, to the minute, on local time. Tick
 * fires once when today is a chosen week day and the minute of day equals the start time, then
 * stays quiet until Rearm. NextScheduledStart looks up to a week ahead for the same match, and
 * ScheduledSearchEnd places the end time on the start day or the next.
 */
#include "app/SearchSchedule.h"

#include "app/WeekDays.h"

namespace qorvane::app {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::minutes;

int MinuteOfDay(LocalTime time) {
  return static_cast<int>((floor<minutes>(time) - floor<days>(time)).count());
}

// Seconds are dropped: 8:30:45 counts as minute 510.
int MinuteOfDay(store::TimeOfDay time) {
  return time.seconds / 60;
}

}  // namespace

bool SearchSchedule::Tick(LocalTime now, bool searching, const store::AppSettings& settings) {
  if (fired_ || searching) {
    return false;
  }
  // iso_encoding numbers Monday 1 to Sunday 7, the numbering IsWeekDayChosen is given.
  const std::chrono::weekday today{floor<days>(now)};
  if (!IsWeekDayChosen(settings.taskDays, static_cast<int>(today.iso_encoding()))) {
    return false;
  }
  if (MinuteOfDay(now) != MinuteOfDay(settings.taskStartTime)) {
    return false;
  }
  fired_ = true;
  return true;
}

std::optional<LocalTime> ScheduledSearchEnd(LocalTime startedAt,
                                            const store::AppSettings& settings) {
  if (!settings.taskAutoEnd) {
    return std::nullopt;
  }
  const auto startMinute = floor<minutes>(startedAt);
  const auto day = floor<days>(startedAt);
  LocalTime end = day + minutes(MinuteOfDay(settings.taskEndTime));
  // An end at or before the start minute falls on the next day: a start at 22:00 with an end of
  // 06:00 stops at 06:00 tomorrow, and an end equal to the start gives a full day.
  if (end <= startMinute) {
    end += days(1);
  }
  return end;
}

std::optional<LocalTime> NextScheduledStart(LocalTime now, const store::AppSettings& settings) {
  const auto today = floor<days>(now);
  // Eight days, 0 to 7, so today's week day is found again next week when today's start minute has
  // passed.
  for (int ahead = 0; ahead <= 7; ++ahead) {
    const auto day = today + days(ahead);
    const std::chrono::weekday weekDay{day};
    const LocalTime start = day + minutes(MinuteOfDay(settings.taskStartTime));
    if (IsWeekDayChosen(settings.taskDays, static_cast<int>(weekDay.iso_encoding())) &&
        start >= floor<minutes>(now)) {
      return start;
    }
  }
  return std::nullopt;
}

}  // namespace qorvane::app
