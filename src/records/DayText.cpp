/*
 * Reads and writes the "YYYY-MM-DD" day texts. ParseDay checks the text's shape, then its calendar
 * date, and DayText formats a day with zero padding.
 */
#include "records/DayText.h"

#include <cctype>
#include <cstdio>

namespace qorvane::records {

std::optional<std::chrono::sys_days> ParseDay(std::string_view text) {
  static constexpr std::string_view kShape = "dddd-dd-dd";
  if (text.size() != kShape.size()) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    // A 'd' position needs a digit and every other position the same '-', so "2024/01/05" fails
    // here and "2024-1-5" already fails on its length.
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) {
      return std::nullopt;
    }
  }
  const auto number = [text](std::size_t pos, std::size_t length) {
    int value = 0;
    for (const char c : text.substr(pos, length)) {
      value = value * 10 + (c - '0');
    }
    return value;
  };
  const std::chrono::year_month_day date{std::chrono::year{number(0, 4)},
                                         std::chrono::month{static_cast<unsigned>(number(5, 2))},
                                         std::chrono::day{static_cast<unsigned>(number(8, 2))}};
  // ok() rejects dates that do not exist, for example "2023-02-29" or month "13", even though
  // their shape is right.
  if (!date.ok()) {
    return std::nullopt;
  }
  return std::chrono::sys_days{date};
}

std::string DayText(std::chrono::sys_days day) {
  const std::chrono::year_month_day date{day};
  char text[16];
  // %04d and %02u zero-pad, so year 5, month 3, day 7 becomes "0005-03-07"; 16 bytes hold the ten
  // characters and the terminator.
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace qorvane::records
