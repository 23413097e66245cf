#include "records/RecordSource.h"

#include <array>
#include <cctype>
#include <chrono>

#include "base/Strings.h"

namespace qorvane::records {
namespace {

constexpr std::array<std::string_view, 21> kTextColumns{
    "name",     "lxr", "zw",  "jyfw", "tel", "mobile", "fax", "address", "postcode", "email", "url",
    "notefrom", "jj",  "cs1", "cs2",  "cs3", "cs4",    "cs5", "cs6",     "cs7",      "cs8"};

}  // namespace

bool IsQueryField(std::string_view column) {
  for (const std::string_view name : kTextColumns) {
    if (text::EqualsIgnoreCase(name, column)) {
      return true;
    }
  }
  return false;
}

bool IsDayText(std::string_view day) {
  static constexpr std::string_view kShape = "dddd-dd-dd";
  if (day.size() != kShape.size()) {
    return false;
  }
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(day[i])) != 0;
    if (kShape[i] == 'd' ? !digit : day[i] != kShape[i]) {
      return false;
    }
  }
  const auto number = [day](std::size_t pos, std::size_t length) {
    int value = 0;
    for (const char c : day.substr(pos, length)) {
      value = value * 10 + (c - '0');
    }
    return value;
  };
  const std::chrono::year_month_day date{std::chrono::year{number(0, 4)},
                                         std::chrono::month{static_cast<unsigned>(number(5, 2))},
                                         std::chrono::day{static_cast<unsigned>(number(8, 2))}};
  return date.ok();
}

}  // namespace qorvane::records
