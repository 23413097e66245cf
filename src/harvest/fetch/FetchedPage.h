#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace qorvane::harvest {

// A page's body bytes as they arrived, with the Content-Type its server sent (empty when
// none), from which its encoding can be told, and how the answer ended, from which a search
// tells a page to try again from a page that is what the site serves.
struct FetchedPage {
  std::string body;
  std::string contentType;
  // The HTTP status of the (last) response; 0 when no response head arrived.
  int status = 0;
  // Why the answer did not arrive whole (no connection, a reset, the time-out); empty when it
  // did, also when the page cap cut it or the fetch was told to stop.
  std::string error;
  // What the server's Retry-After asked for, when it sent one.
  std::optional<std::chrono::seconds> retryAfter;
};

}  // namespace qorvane::harvest
