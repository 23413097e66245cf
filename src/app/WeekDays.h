#pragma once

// The week days of the search schedule as the setting TeskAutoZone holds them: for each
// chosen day, 1 (Monday) to 7 (Sunday) in ascending order, a comma and its number, then one
// closing comma. A day counts as chosen when its number followed by a comma occurs.

#include <array>
#include <string>
#include <string_view>

namespace qorvane::app {

using WeekDayChoice = std::array<bool, 7>;  // Monday first

std::string WeekDaysText(const WeekDayChoice& days);
// day: 1 (Monday) to 7 (Sunday).
bool IsWeekDayChosen(std::string_view text, int day);
WeekDayChoice WeekDaysOf(std::string_view text);

}  // namespace qorvane::app
