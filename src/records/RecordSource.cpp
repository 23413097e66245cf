/*
 * Checks what a record query may name: a column against the text columns of cominfo, in any letter
 * case, and a day by whether ParseDay accepts it.
 */
#include "records/RecordSource.h"

#include <array>

#include "base/Strings.h"
#include "records/DayText.h"

namespace qorvane::records {
namespace {

// engineid, id and loaddate are not listed, so field conditions cannot name them.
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
  return ParseDay(day).has_value();
}

}  // namespace qorvane::records
