#pragma once

#include <string_view>

namespace qorvane::harvest {

// True when the address begins with a scheme: "name:" before any "/", "?" or "#". "host:8080/a"
// counts as a host with a port, not as a scheme.
bool HasUrlScheme(std::string_view address);

// True when the address begins with "http://" or "https://" in any letter case.
bool HasWebScheme(std::string_view address);

// True for a scheme other than those two (file:, data:, javascript:, mailto: ...): such an
// address is never fetched.
bool HasOtherScheme(std::string_view address);

}  // namespace qorvane::harvest
