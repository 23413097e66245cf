// Which answers count as a failed page, and the pauses before its retries.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "harvest/search/PageFailure.h"

namespace qorvane::harvest {
namespace {

using namespace std::chrono_literals;

// Builds a fetched page with only its status, transport error text and body set; every other field
// keeps the FetchedPage defaults.
FetchedPage Answer(int status, std::string error = {}, std::string body = {}) {
  FetchedPage page;
  page.status = status;
  page.error = std::move(error);
  page.body = std::move(body);
  return page;
}

// The table shows the rule: a 404 or a 302 is the page itself, while 5xx, 429 and 408 fail as
// "HTTP <status>" even with error text beside them (the 503 case). Any transport error fails the
// page and becomes its description, even on a 200 with a body.
TEST(FailureOf, NoWholeAnswerAndServerTroubleFailEveryOtherAnswerIsThePage) {
  const struct {
    FetchedPage page;
    bool failed;
    const char* described;
  } cases[] = {
      {Answer(200, {}, "ok"), false, ""},
      {Answer(404, {}, "gone"), false, ""},  // a list page past the last one
      {Answer(302), false, ""},
      {Answer(500), true, "HTTP 500"},
      {Answer(503, "Transferred a partial file"), true, "HTTP 503"},
      {Answer(429), true, "HTTP 429"},
      {Answer(408), true, "HTTP 408"},
      {Answer(0, "Couldn't connect to server"), true, "Couldn't connect to server"},
      {Answer(200, "Timeout was reached", "<h1>hal"), true, "Timeout was reached"},
  };
  for (const auto& c : cases) {
    const auto failure = FailureOf(c.page);
    EXPECT_EQ(failure.has_value(), c.failed) << c.page.status << " " << c.page.error;
    if (failure) {
      EXPECT_EQ(failure->Describe(), c.described);
    }
  }
}

// With jitter 0.5, attempt n waits 1000 ms times 2 to the n: 2000, 4000 and 8000 ms. Jitter 0 and
// 1 move attempt 1 by 25 percent either way, to 1500 and 2500 ms.
TEST(RetryPolicy, PausesGrowWithJitterAndHonourRetryAfterUpToALimit) {
  const RetryPolicy policy;
  const PageFailure plain{.status = 500, .error = {}, .retryAfter = {}};
  EXPECT_EQ(policy.PauseBefore(1, plain, 0.5), 2000ms);
  EXPECT_EQ(policy.PauseBefore(2, plain, 0.5), 4000ms);
  EXPECT_EQ(policy.PauseBefore(3, plain, 0.5), 8000ms);
  EXPECT_EQ(policy.PauseBefore(1, plain, 0.0), 1500ms);
  EXPECT_EQ(policy.PauseBefore(1, plain, 1.0), 2500ms);

  // A Retry-After wins only when it is longer than the computed pause: 30 s beats 2000 ms, but 1 s
  // loses to the 4000 ms of attempt 2. One longer than kLongestRetryAfter is held to that limit.
  PageFailure asked{.status = 503, .error = {}, .retryAfter = 30s};
  EXPECT_EQ(policy.PauseBefore(1, asked, 0.5), 30s);
  asked.retryAfter = 1s;
  EXPECT_EQ(policy.PauseBefore(2, asked, 0.5), 4000ms);
  asked.retryAfter = 24h;
  EXPECT_EQ(policy.PauseBefore(1, asked, 0.5), kLongestRetryAfter);
}

}  // namespace
}  // namespace qorvane::harvest
