#pragma once

// The widths of the company store's text columns. Every writer of a record fits its texts
// through here, so an over-long value is cut the same way everywhere instead of being refused.

#include <cstddef>
#include <string>
#include <string_view>

namespace qorvane::store {

// The width of a column of table cominfo in CP936 bytes (its name in any letter case); 0 for
// long texts and columns that are not texts.
std::size_t CompanyColumnWidth(std::string_view column);

// The text as the column holds it: cut to the column's width, never inside a character.
std::string FitCompanyColumn(std::string_view column, std::string_view text);

}  // namespace qorvane::store
