#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "harvest/fetch/FetchOptions.h"

namespace qorvane::harvest {

// The text without any CR or LF, so it cannot start a header line of its own.
std::string DropLineBreaks(std::string_view text);

// The address a fetch requests: line breaks dropped, blanks and other control bytes
// percent-encoded (existing "%xx" sequences kept as they are), characters beyond ASCII
// percent-encoded in the site's encoding, "http://" put in front of an address
// without a scheme, an "http://" or "https://" address (any letter case) kept. nullopt for an
// empty address and for every other scheme (file:, ftp:, data:, javascript:, mailto: ...),
// which are never fetched. "host:8080/a" counts as a host with a port, not as a scheme.
std::optional<std::string> FetchableAddress(std::string_view address, SiteEncoding encoding);

// True when the address begins with "https://" in any letter case.
bool IsHttpsAddress(std::string_view address);

}  // namespace qorvane::harvest
