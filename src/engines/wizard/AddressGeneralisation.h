#pragma once

// Two addresses of the same kind (two company pages, two list pages) made into one pattern
// that matches both.

#include <string>
#include <string_view>

namespace qorvane::engines {

// The addresses cut into pieces at every "&", ".", "/", "=", "?" and "_", the pieces compared
// in order: equal pieces are kept as written, and at most two differing pieces become
// "(\d+)" when both are digits only (an empty piece counts as digits) or "(\S+)" otherwise.
// Empty when the addresses are equal, cut into different numbers of pieces, or differ in more
// than two pieces. The kept pieces are not escaped, so "." matches any character.
std::string GeneraliseAddresses(std::string_view first, std::string_view second);

}  // namespace qorvane::engines
