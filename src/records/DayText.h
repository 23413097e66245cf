#pragma once

// Days as the stores write them: "YYYY-MM-DD", the start of every stored date-time text.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace qorvane::records {

// The day of a text "YYYY-MM-DD" that exists in the calendar; nullopt for any other text.
std::optional<std::chrono::sys_days> ParseDay(std::string_view text);

// The day as "YYYY-MM-DD".
std::string DayText(std::chrono::sys_days day);

}  // namespace qorvane::records
