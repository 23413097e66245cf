/*
 * Converts system-clock moments into local calendar time and formats them as "YYYY-MM-DD
 * HH:MM:SS". ToLocalTime builds the local time field by field from localtime_r and then adds back
 * the part below a second. LocalNow and the Clock overload of LocalTimeText go through a Clock's
 * Now, so a test clock also sets the local readings.
 */
#include "base/Clock.h"

#include <cstdio>
#include <ctime>

namespace qorvane {

std::chrono::local_time<std::chrono::milliseconds> Clock::LocalNow() const {
  return ToLocalTime(Now());
}

std::chrono::local_time<std::chrono::milliseconds> ToLocalTime(
    std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  const std::time_t epochSeconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&epochSeconds, &local);
  // The tm fields hold whole seconds only, so the milliseconds past the second are kept apart:
  // 12:00:05.347 gives 347 ms.
  const milliseconds sinceSecond = floor<milliseconds>(now) - floor<seconds>(now);
  // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1.
  const local_days date{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  return date + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec) + sinceSecond;
}

std::string DateTimeText(std::chrono::local_time<std::chrono::seconds> time) {
  using namespace std::chrono;
  // Flooring to days splits midnight off; hh_mm_ss then gives the clock fields of the remainder.
  const local_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  // The 19 characters and the terminator fit with room left for a year of more than four digits.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::string LocalTimeText(std::chrono::system_clock::time_point time) {
  // Flooring drops the milliseconds instead of rounding, so 23:59:59.999 prints as 23:59:59 and
  // never moves to the next day.
  return DateTimeText(std::chrono::floor<std::chrono::seconds>(ToLocalTime(time)));
}

std::string LocalTimeText(const Clock& clock) {
  return DateTimeText(std::chrono::floor<std::chrono::seconds>(clock.LocalNow()));
}

}  // namespace qorvane
