#pragma once

// When a fetched page counts as failed, and how long a search waits before it tries a failed
// page again.

#include <chrono>
#include <optional>
#include <string>

#include "harvest/fetch/FetchedPage.h"

namespace qorvane::harvest {

struct PageFailure {
  int status = 0;     // the HTTP status of the answer; 0 when none came
  std::string error;  // why no whole answer came; empty when the status says it
  std::optional<std::chrono::seconds> retryAfter;

  // The host asks for fewer requests (429, 503).
  bool SlowDown() const { return status == 429 || status == 503; }
  // "HTTP 503", or the error.
  std::string Describe() const;
};

// A page failed when no whole answer came (no connection, a reset, the time-out) or when the
// server answered that it is in trouble (5xx) or busy (408, 429). Any other answer is the
// page: a 404 list page past a site's last page still just has no links.
std::optional<PageFailure> FailureOf(const FetchedPage& page);

// How often and after which pauses a failed page is tried again.
struct RetryPolicy {
  int retries = 3;
  // Before the first retry; each later one waits twice as long as the one before.
  std::chrono::milliseconds firstPause{2000};

  // The pause before retry `retry` (from 1): the growing pause spread by jitter (0 to 1) over
  // ±25 %, so pages that failed together do not come back together, and never shorter than the
  // server's Retry-After (which counts up to kLongestRetryAfter).
  std::chrono::milliseconds PauseBefore(int retry, const PageFailure& failure, double jitter) const;
};

// A Retry-After beyond this is taken as this: a search does not sleep for hours on one page.
inline constexpr std::chrono::seconds kLongestRetryAfter{300};

}  // namespace qorvane::harvest
