/*
 * Decides whether a fetched page failed, describes a failure, and works out the pause before the
 * page is tried again.
 */
#include "harvest/search/PageFailure.h"

#include <algorithm>

namespace qorvane::harvest {

std::string PageFailure::Describe() const {
  return error.empty() ? "HTTP " + std::to_string(status) : error;
}

std::optional<PageFailure> FailureOf(const FetchedPage& page) {
  const bool serverTrouble = page.status >= 500 || page.status == 408 || page.status == 429;
  if (!serverTrouble && page.error.empty()) {
    return std::nullopt;
  }
  // Server trouble drops any error text, so Describe names the status.
  return PageFailure{.status = page.status,
                     .error = serverTrouble ? std::string() : page.error,
                     .retryAfter = page.retryAfter};
}

std::chrono::milliseconds RetryPolicy::PauseBefore(int retry, const PageFailure& failure,
                                                   double jitter) const {
  // Example: a firstPause of 2000 ms, retry 3 and jitter 0.5 give 2000 × 4 × 1.0 = 8000 ms. The
  // shift is capped at 20 so that large retry numbers cannot overflow it.
  const double growing =
      static_cast<double>(firstPause.count()) * (1 << std::clamp(retry - 1, 0, 20));
  const auto spread = std::chrono::milliseconds(
      static_cast<long long>(growing * (0.75 + 0.5 * std::clamp(jitter, 0.0, 1.0))));
  if (!failure.retryAfter) {
    return spread;
  }
  return std::max<std::chrono::milliseconds>(spread,
                                             std::min(*failure.retryAfter, kLongestRetryAfter));
}

}  // namespace qorvane::harvest
