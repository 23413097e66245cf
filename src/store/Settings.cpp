/*
 * Reads and writes the name–value rows of XTCS in the company store and turns their text into
 * numbers, switches and times of day. ReadSetting builds on ReadStoredSetting and substitutes the
 * fallback only when no row exists. The parsers return the caller's fallback, 1 or nullopt for
 * text they cannot read whole, so the caller's default or clamp decides.
 */
#include "store/Settings.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "base/Strings.h"

namespace qorvane::store {

std::optional<std::string> ReadStoredSetting(const Stores& stores, std::string_view name) {
  try {
    const Query query =
        stores.OpenCompanyQuery("SELECT ZFCS FROM XTCS WHERE CSMC=?", {std::string(name)});
    // No row and a failed read give different results. Nullopt lets ReadSetting substitute the
    // default, but the catch below yields empty text, which ReadSetting does not replace.
    if (query.Eof()) {
      return std::nullopt;
    }
    return std::string(text::TrimControl(query.Text(0)));
  } catch (const std::exception&) {
    return std::string();
  }
}

std::string ReadSetting(const Stores& stores, std::string_view name, std::string_view fallback) {
  return ReadStoredSetting(stores, name).value_or(std::string(fallback));
}

void WriteSetting(const Stores& stores, std::string_view name, std::string_view value) noexcept {
  try {
    const Query query =
        stores.OpenCompanyQuery("SELECT CSMC FROM XTCS WHERE CSMC=?", {std::string(name)});
    // Probing first gives an insert for a new name and an update otherwise, so repeated writes of
    // one name touch the same row.
    if (query.Eof()) {
      stores.Exec(StoreId::Company, "INSERT INTO XTCS(CSMC, ZFCS) VALUES(?, ?)",
                  {std::string(name), std::string(value)});
    } else {
      stores.Exec(StoreId::Company, "UPDATE XTCS SET ZFCS=? WHERE CSMC=?",
                  {std::string(value), std::string(name)});
    }
  } catch (const std::exception&) {
    // A failing write is silent; the value in memory stays set.
  }
}

int DigitsToInt(std::string_view text) {
  std::string digits;
  // Every non-digit is dropped, so "a1b2" reads as 12 and "-5" as 5.
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digits.push_back(c);
    }
  }
  const auto value = text::ParseInteger(digits);
  if (!value || *value > std::numeric_limits<int>::max()) {
    return 1;
  }
  return static_cast<int>(*value);
}

int IntOr(std::string_view text, int fallback) {
  const auto value = text::ParseInteger(text);
  if (!value || *value > std::numeric_limits<int>::max() ||
      *value < std::numeric_limits<int>::min()) {
    return fallback;
  }
  return static_cast<int>(*value);
}

std::optional<double> ParseDecimal(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars reads the same in every locale and must consume the whole text, so "3.4" gives 3.4
  // while "3.4 " or "3,4" gives nullopt.
  if (text.empty() || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text) {
  const auto parts = text::Split(text::TrimControl(text), ":");
  if (parts.size() < 2 || parts.size() > 3) {
    return std::nullopt;
  }
  const int limits[] = {23, 59, 59};
  int values[] = {0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    // At most two digits per part keeps stoi in range. "7:05" gives 7*3600+5*60 = 25500, and
    // "24:00" fails the hour limit.
    if (part.empty() || part.size() > 2 ||
        part.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    values[i] = std::stoi(part);
    if (values[i] > limits[i]) {
      return std::nullopt;
    }
  }
  return TimeOfDay{values[0] * 3600 + values[1] * 60 + values[2]};
}

std::string FormatTimeOfDay(TimeOfDay time) {
  char buffer[16];
  // 25500 seconds prints as "7:05:00": the hours are unpadded, and minutes and seconds have two
  // digits.
  std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", time.seconds / 3600,
                (time.seconds / 60) % 60, time.seconds % 60);
  return buffer;
}

}  // namespace qorvane::store
