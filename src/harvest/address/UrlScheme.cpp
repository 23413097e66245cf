/*
 * Classifies address texts by a leading scheme. HasUrlScheme checks the general form (a letter,
 * then letters, digits, "+", "-" or ".", then a colon), HasWebScheme checks for the two web
 * prefixes, and HasOtherScheme covers everything in between.
 */
#include "harvest/address/UrlScheme.h"

#include <cctype>

#include "base/Strings.h"

namespace qorvane::harvest {
namespace {

bool IsSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

}  // namespace

bool HasUrlScheme(std::string_view address) {
  // The first of ":/?#" decides: only a ":" there, after a name that starts with a letter, can end
  // a scheme.
  const std::size_t colon = address.find_first_of(":/?#");
  if (colon == std::string_view::npos || colon == 0 || address[colon] != ':' ||
      std::isalpha(static_cast<unsigned char>(address[0])) == 0) {
    return false;
  }
  for (std::size_t i = 1; i < colon; ++i) {
    if (!IsSchemeChar(address[i])) {
      return false;
    }
  }
  std::size_t end = colon + 1;
  while (end < address.size() && std::isdigit(static_cast<unsigned char>(address[end])) != 0) {
    ++end;
  }
  // Only digits after the colon, followed by the end or by "/", "?" or "#", make a port:
  // "a.com:80" gives false, while "tel:555-1" gives true because "-" follows the digits.
  const bool isPort = end > colon + 1 && (end == address.size() || address[end] == '/' ||
                                          address[end] == '?' || address[end] == '#');
  return !isPort;
}

bool HasWebScheme(std::string_view address) {
  return text::StartsWithIgnoreCase(address, "http://") ||
         text::StartsWithIgnoreCase(address, "https://");
}

bool HasOtherScheme(std::string_view address) {
  return HasUrlScheme(address) && !HasWebScheme(address);
}

}  // namespace qorvane::harvest
