#pragma once

// Telephone and fax numbers rewritten into one of the fixed layouts.

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::records {

// The ten layout samples in list order. In each, "10" stands for the area code without its
// leading 0 and "99996666" for the number.
const std::vector<std::string>& NumberLayouts();

// A telephone or fax value in the layout: the area code and number are read by a pattern for
// an area code with its leading 0, else by one for an area code without it and the number
// at the end; the layout's first "10" becomes the area code, then its first "99996666" the
// number. Everything else in the value is dropped, so of several numbers the last that fits
// survives. An empty value or layout, a value neither pattern reads, and an eleven-digit
// mobile number (blanks and "-" aside) come back unchanged.
std::string FormatNumber(std::string_view value, std::string_view layout);

}  // namespace qorvane::records
