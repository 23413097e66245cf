#include "harvest/fetch/FetchAddress.h"

#include <cctype>

#include "base/Strings.h"

namespace qorvane::harvest {
namespace {

bool IsSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

// "name:" before any "/", "?" or "#", unless what follows the colon is a port number.
bool HasScheme(std::string_view address) {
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
  const bool isPort = end > colon + 1 && (end == address.size() || address[end] == '/' ||
                                          address[end] == '?' || address[end] == '#');
  return !isPort;
}

}  // namespace

std::string DropLineBreaks(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (const char c : text) {
    if (c != '\r' && c != '\n') {
      kept.push_back(c);
    }
  }
  return kept;
}

std::optional<std::string> FetchableAddress(std::string_view address) {
  std::string kept = DropLineBreaks(address);
  if (kept.empty()) {
    return std::nullopt;
  }
  if (text::StartsWithIgnoreCase(kept, "http://") || IsHttpsAddress(kept)) {
    return kept;
  }
  if (HasScheme(kept)) {
    return std::nullopt;
  }
  return "http://" + kept;
}

bool IsHttpsAddress(std::string_view address) {
  return text::StartsWithIgnoreCase(address, "https://");
}

}  // namespace qorvane::harvest
