#pragma once

#include <string>

#include "harvest/fetch/FetchOptions.h"
#include "harvest/fetch/FetchedPage.h"

namespace qorvane::harvest {

// The user agent of the program's internet-library requests (page fetches, the network probe).
inline constexpr const char* kLibraryAgent =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)";

// GET through the internet library: redirects followed (at most 10, http and https only),
// compressed bodies decoded, the cookie file kept, the engine's cookie sent. Returns the raw
// body bytes; empty for an empty or non-http address and for one that cannot be opened,
// partial when the time-out, the stop flag or the page cap cut the body. No HTTP status is
// checked. Safe from many threads at once. Throws FetchError when no session can be made.
std::string InetGetPage(const std::string& address, const FetchOptions& options);
// The same, with the response's Content-Type.
FetchedPage InetFetchPage(const std::string& address, const FetchOptions& options);

}  // namespace qorvane::harvest
