/*
 * Parses the update check's date-time texts with a hand-written scanner. Number reads a bounded
 * run of digits, Take consumes one allowed separator, and TimeOfDay reads hours, minutes and
 * optional seconds. ParseUpdateTime chains these over a date and an optional time, sharing one
 * position, and refuses any text left over. The remaining functions format a check time and decide
 * when the next check is due.
 */
#include "engines/update/UpdateTimes.h"

#include "base/Strings.h"

namespace qorvane::engines {
namespace {

constexpr int kCheckIntervalHours = 13;

// Reads a number of one to four digits at pos; nullopt when none is there.
std::optional<int> Number(std::string_view text, std::size_t& pos, std::size_t maxDigits) {
  const std::size_t start = pos;
  int value = 0;
  while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  // pos moves only over digits it takes, so it is unchanged when nullopt is returned. For "12345"
  // with maxDigits 4, the value is 1234 and pos is left on the 5.
  return pos > start ? std::optional(value) : std::nullopt;
}

bool Take(std::string_view text, std::size_t& pos, std::string_view separators) {
  if (pos < text.size() && separators.find(text[pos]) != std::string_view::npos) {
    ++pos;
    return true;
  }
  return false;
}

std::optional<std::chrono::seconds> TimeOfDay(std::string_view text, std::size_t& pos) {
  const auto hours = Number(text, pos, 2);
  if (!hours || !Take(text, pos, ":")) {
    return std::nullopt;
  }
  const auto minutes = Number(text, pos, 2);
  std::optional<int> seconds = 0;
  if (minutes && Take(text, pos, ":")) {
    seconds = Number(text, pos, 2);
  }
  if (!minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59) {
    return std::nullopt;
  }
  return std::chrono::hours(*hours) + std::chrono::minutes(*minutes) +
         std::chrono::seconds(*seconds);
}

}  // namespace

std::optional<LocalTime> ParseUpdateTime(std::string_view text) {
  text = text::TrimControl(text);
  std::size_t pos = 0;
  const auto year = Number(text, pos, 4);
  if (!year || !Take(text, pos, "-/.")) {
    return std::nullopt;
  }
  const auto month = Number(text, pos, 2);
  if (!month || !Take(text, pos, "-/.")) {
    return std::nullopt;
  }
  const auto day = Number(text, pos, 2);
  // value_or gives 0, so the constructor never reads an empty optional; a missing day is refused
  // on the next line. date.ok() refuses impossible dates such as 2008-2-30 or month 13.
  const std::chrono::year_month_day date{std::chrono::year(year.value_or(0)),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(day.value_or(0)))};
  if (!day || !date.ok()) {
    return std::nullopt;
  }
  std::chrono::seconds time{0};
  if (pos < text.size()) {
    if (!Take(text, pos, " T")) {
      return std::nullopt;
    }
    // Any number of further spaces is skipped, even after a "T", so "2008-06-13   9:05" and
    // "2008-06-13T 9:05" are both read.
    while (Take(text, pos, " ")) {
    }
    const auto timeOfDay = TimeOfDay(text, pos);
    if (!timeOfDay) {
      return std::nullopt;
    }
    time = *timeOfDay;
  }
  if (pos != text.size()) {
    return std::nullopt;
  }
  return LocalTime(std::chrono::local_days(date).time_since_epoch() + time);
}

LocalTime UpdateTimeOr(std::string_view text, std::string_view readDefault) {
  if (const auto time = ParseUpdateTime(text)) {
    return *time;
  }
  return ParseUpdateTime(readDefault).value_or(LocalTime{});
}

std::string CheckTimeText(LocalTime time) {
  return DateTimeText(time).substr(0, std::string_view("yyyy-MM-dd HH:mm").size());
}

bool CheckIsDue(LocalTime lastCheck, LocalTime now) {
  // floor drops a part hour: 12 h 59 min since the last check counts as 12, which is not yet due.
  // A last check later than now gives a negative count, which is never due.
  return std::chrono::floor<std::chrono::hours>(now - lastCheck).count() >= kCheckIntervalHours;
}

}  // namespace qorvane::engines
