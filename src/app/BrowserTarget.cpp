#include "app/BrowserTarget.h"

#include "base/Strings.h"
#include "harvest/address/UrlScheme.h"

namespace qorvane::app {

std::optional<std::string> BrowserTarget(std::string_view typed) {
  const std::string_view address = text::TrimControl(typed);
  if (address.empty()) {
    return std::nullopt;
  }
  if (harvest::HasWebScheme(address)) {
    return std::string(address);
  }
  return "http://" + std::string(address);
}

}  // namespace qorvane::app
