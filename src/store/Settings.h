#pragma once

// Name–value settings in table XTCS of the company store, and the conversions their readers
// apply.

#include <optional>
#include <string>
#include <string_view>

#include "store/Stores.h"

namespace qorvane::store {

// The value of the setting, trimmed of blanks and control characters; nullopt when no row
// has that name; empty text when the read fails.
std::optional<std::string> ReadStoredSetting(const Stores& stores, std::string_view name);

// As above, with the default when no row has that name.
std::string ReadSetting(const Stores& stores, std::string_view name, std::string_view fallback);

// Inserts or updates the row of that name; the value is bound, so it may hold any
// character. Errors are ignored.
void WriteSetting(const Stores& stores, std::string_view name, std::string_view value) noexcept;

// Only the digits of the text, in order, as a number; 1 when none or out of range.
int DigitsToInt(std::string_view text);

// The text as a decimal integer (blanks around allowed); the fallback for any other text.
int IntOr(std::string_view text, int fallback);

// A decimal number such as "3.4" read the same way in every locale; nullopt unless the whole
// text is one.
std::optional<double> ParseDecimal(std::string_view text);

// A switch is on exactly when its text is "1".
inline bool IsOn(std::string_view text) {
  return text == "1";
}
inline std::string SwitchText(bool on) {
  return on ? "1" : "0";
}

// A time of day as seconds after midnight.
struct TimeOfDay {
  int seconds = 0;
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// "H:MM", "H:MM:SS" (24-hour) as the system's time text; nullopt for anything else.
std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text);
std::string FormatTimeOfDay(TimeOfDay time);  // "H:MM:SS"

}  // namespace qorvane::store
