/*
 * Maps cominfo column names, matched in any letter case by a linear search of a fixed table, to
 * their width in CP936 bytes. Texts are cut to that width; columns that are not listed pass
 * through unchanged.
 */
#include "store/CompanyColumns.h"

#include <array>
#include <utility>

#include "base/Cp936.h"
#include "base/Strings.h"

namespace qorvane::store {
namespace {

constexpr std::array<std::pair<std::string_view, std::size_t>, 12> kWidths{{
    {"name", 30},
    {"lxr", 16},
    {"zw", 16},
    {"jyfw", 150},
    {"tel", 26},
    {"mobile", 30},
    {"fax", 26},
    {"address", 100},
    {"postcode", 10},
    {"email", 30},
    {"url", 200},
    {"notefrom", 200},
}};

}  // namespace

std::size_t CompanyColumnWidth(std::string_view column) {
  for (const auto& [name, width] : kWidths) {
    if (text::EqualsIgnoreCase(name, column)) {
      return width;
    }
  }
  return 0;
}

std::string FitCompanyColumn(std::string_view column, std::string_view text) {
  const std::size_t width = CompanyColumnWidth(column);
  // Width 0 means no limit, so the text is returned whole.
  return width == 0 ? std::string(text) : text::CutToCp936Bytes(text, width);
}

}  // namespace qorvane::store
