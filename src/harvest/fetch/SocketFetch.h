#pragma once

#include <string>

#include "harvest/fetch/FetchOptions.h"
#include "harvest/fetch/FetchedPage.h"

namespace qorvane::harvest {

// GET written by hand on a TCP connection to the address's own port, with the fixed request
// text of the socket method: a "Referer: " line that is empty, or the address's directory when
// refererFlag is set; the engine's cookie, or the fixed cookie when it has none; and
// "Connection: close". The body is returned as it arrives, a chunked one decoded; no status is
// checked. Every receive waits at most 8 seconds (5 for a line of the head), the options'
// time-out bounds the whole fetch. An https address is fetched through the internet library
// with the same request lines, since a plain socket cannot speak TLS. Empty for an empty or
// non-http address, a host that does not resolve and a refused or silent connection. Safe from
// many threads at once. Throws FetchError when no socket can be made.
std::string SocketGetPage(const std::string& address, bool refererFlag,
                          const FetchOptions& options);
// The same, with the response's Content-Type.
FetchedPage SocketFetchPage(const std::string& address, bool refererFlag,
                            const FetchOptions& options);

}  // namespace qorvane::harvest
