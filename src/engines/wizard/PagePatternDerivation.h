#pragma once

// A list-page address pattern derived from the address of a list page and the address of
// its next page: the page number turned into "(PAGENUM)" or a page expression.

#include <string>
#include <string_view>

namespace qorvane::engines {

// The last piece of the address between "/"s (a trailing "/" ends no piece), cut before its
// first "?": the page's own name, which a link of only a query continues.
std::string PageNameOf(std::string_view address);

// The pattern that gives pageAddress and nextPage for two page numbers, e.g.
// ".../list_(PAGENUM).html" or ".../list.asp?start=<(PAGENUM)*20+1>". nextPage may be
// relative. Empty when the two addresses do not generalise, when a differing piece is not a
// whole number, or when the generalised address is no valid pattern.
std::string DerivePagePattern(std::string_view pageAddress, std::string_view nextPage);

// The common start of the first value up to the first character that makes it occur nowhere
// in the second, followed by "(\d+)"; "(\d+)" alone when the first occurs in the second as a
// whole, and empty for an empty first value.
std::string NarrowToNumber(std::string_view first, std::string_view second);

}  // namespace qorvane::engines
