/*
 * Converts between seven Monday-first flags and the comma text. For example, Monday and Wednesday
 * give ",1,3,", and no chosen day gives an empty text. Reading back only looks for each digit
 * followed by a comma.
 */
#include "app/WeekDays.h"

namespace qorvane::app {

std::string WeekDaysText(const WeekDayChoice& days) {
  std::string text;
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (days[i]) {
      text += ',';
      text += static_cast<char>('1' + i);
    }
  }
  if (!text.empty()) {
    text += ',';
  }
  return text;
}

bool IsWeekDayChosen(std::string_view text, int day) {
  if (day < 1 || day > 7) {
    return false;
  }
  // Searching for digit plus comma means ",3," and a bare "3," both mark Wednesday.
  const char probe[] = {static_cast<char>('0' + day), ','};
  return text.find(std::string_view(probe, 2)) != std::string_view::npos;
}

WeekDayChoice WeekDaysOf(std::string_view text) {
  WeekDayChoice days{};
  for (int day = 1; day <= 7; ++day) {
    days[static_cast<std::size_t>(day - 1)] = IsWeekDayChosen(text, day);
  }
  return days;
}

}  // namespace qorvane::app
