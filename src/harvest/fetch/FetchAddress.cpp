#include "harvest/fetch/FetchAddress.h"

#include "base/Strings.h"
#include "harvest/address/UrlScheme.h"

namespace qorvane::harvest {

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
  if (HasWebScheme(kept)) {
    return kept;
  }
  if (HasUrlScheme(kept)) {
    return std::nullopt;
  }
  return "http://" + kept;
}

bool IsHttpsAddress(std::string_view address) {
  return text::StartsWithIgnoreCase(address, "https://");
}

}  // namespace qorvane::harvest
