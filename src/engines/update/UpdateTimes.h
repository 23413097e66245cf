#pragma once

// The date-time texts of the update check: read the way the system reads a date-time text,
// and written in the two forms Update.ini keeps.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "base/Clock.h"

namespace qorvane::engines {

using LocalTime = std::chrono::local_time<std::chrono::seconds>;

// "2008-6-13", "2008/06/13 9:05", "2008-06-13 09:05:30" or "2008-06-13T09:05:30"; nullopt for
// anything else, an impossible date or time included.
std::optional<LocalTime> ParseUpdateTime(std::string_view text);

// The value of a key, or of its read default when it cannot be read.
LocalTime UpdateTimeOr(std::string_view text, std::string_view readDefault);

// "yyyy-MM-dd HH:mm", the form of the last check; the full form is DateTimeText.
std::string CheckTimeText(LocalTime time);

// True once 13 whole hours or more have passed since the last check.
bool CheckIsDue(LocalTime lastCheck, LocalTime now);

}  // namespace qorvane::engines
