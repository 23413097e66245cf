// The response head of the socket fetch: which fields it takes and where the head ends.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "harvest/fetch/ResponseHead.h"

namespace qorvane::harvest {
namespace {

// Builds an expected head with complete set, because every table case ends its head with an empty
// line.
ResponseHead Head(int status, std::optional<std::size_t> length = {}, bool chunked = false,
                  std::string type = {}, std::string retryAfter = {}) {
  ResponseHead head;
  head.complete = true;
  head.status = status;
  head.contentLength = length;
  head.chunked = chunked;
  head.contentType = std::move(type);
  head.retryAfter = std::move(retryAfter);
  return head;
}

// Field names match in any case, lines may end in a bare line feed, and values are trimmed, so a
// tab-padded 7 gives 7 and the padded Content-Type keeps only its inner text. Chunked is found
// case-insensitively inside a list of codings. A negative or non-numeric Content-Length leaves the
// length unset.
TEST(ResponseHead, ReadsStatusLengthCodingTypeAndRetryAfter) {
  const struct {
    std::string received;
    ResponseHead head;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\nbody", Head(200, 12)},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n", Head(200, {}, true)},
      {"HTTP/1.0 404 Not Found\ncontent-length:\t7 \nSERVER: x\n\n", Head(404, 7)},
      {"HTTP/1.1 200 OK\r\ncontent-type:  text/html; charset=GBK \r\n\r\n",
       Head(200, {}, false, "text/html; charset=GBK")},
      {"HTTP/1.1 503 Service Unavailable\r\nRetry-After: 120\r\n\r\n",
       Head(503, {}, false, {}, "120")},
      {"HTTP/1.1 429\r\nretry-after:  Wed, 21 Oct 2026 07:28:00 GMT\r\n\r\n",
       Head(429, {}, false, {}, "Wed, 21 Oct 2026 07:28:00 GMT")},
      // The first line is the status line, whatever it holds; one without a status names none.
      {"Content-Length: 5\r\n\r\n", Head(0)},
      {"HTTP/1.1 OK\r\n\r\n", Head(0)},
      {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", Head(200)},
      {"HTTP/1.1 200 OK\r\nContent-Length: many\r\n\r\n", Head(200)},
      // The last Transfer-Encoding field counts.
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: identity\r\n\r\n",
       Head(200)},
      {"HTTP/1.1 302 Found\r\nLocation: /next.htm\r\nContent-Encoding: gzip\r\n\r\n", Head(302)},
      // Bytes after the empty line are the body.
      {"HTTP/1.1 200 OK\r\n\r\nContent-Length: 3\r\n\r\n", Head(200)},
  };
  // Fields the head does not keep, such as Location or Content-Encoding, leave it equal to a head
  // holding only the status.
  for (const auto& c : cases) {
    EXPECT_EQ(ParseResponseHead(c.received), c.head) << c.received;
  }
}

// now is 1792567680 − 90 = 1792567590 seconds after the epoch. A date's wait is that date minus
// now, clamped at zero, so the year-226 date gives 0 and the year-9999 date gives its own epoch
// seconds, 253402300799, minus 1792567590. Seconds are trimmed, so " 0 " reads as 0.
TEST(RetryAfterWait, TakesSecondsOrADateFromNow) {
  using std::chrono::seconds;
  // 2026-10-21 07:28:00 UTC
  const auto now = std::chrono::system_clock::from_time_t(1792567680) - seconds(90);
  const struct {
    const char* value;
    std::optional<seconds> wait;
  } cases[] = {
      {"120", seconds(120)},
      {" 0 ", seconds(0)},
      {"Wed, 21 Oct 2026 07:28:00 GMT", seconds(90)},
      {"Wed, 21 Oct 2026 07:26:00 GMT", seconds(0)},  // already past
      {"Wed, 21 Oct 226 07:28:00 GMT", seconds(0)},
      {"Fri, 31 Dec 9999 23:59:59 GMT", seconds(253402300799 - 1792567590)},
      {"-5", std::nullopt},
      {"soon", std::nullopt},
      {"Wed, 21 Okt 2026 07:28:00 GMT", std::nullopt},
      {"Wed, 21 Oct 2026 07:28:00 CET", std::nullopt},
  };
  // A negative count, a word, a misspelled month or a zone other than GMT gives no wait at all.
  for (const auto& c : cases) {
    EXPECT_EQ(RetryAfterWait(c.value, now), c.wait) << c.value;
  }
}

TEST(ResponseHead, IsIncompleteWithoutItsEmptyLineOrWhenOverlong) {
  EXPECT_FALSE(ParseResponseHead("").complete);
  const ResponseHead cut = ParseResponseHead("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n");
  EXPECT_FALSE(cut.complete);
  // Fields read before the cut are still kept.
  EXPECT_EQ(cut.contentLength, 4U);

  std::string overlong = "HTTP/1.1 200 OK\r\n";
  // Each filler field is 10 + 1000 + 2 = 1012 bytes. The loop stops once the head passes 1024 ×
  // 1024 bytes, so the head is too long to be complete even with its empty line.
  const std::string field = "X-Filler: " + std::string(1000, 'a') + "\r\n";
  while (overlong.size() <= 1024 * 1024) {
    overlong += field;
  }
  EXPECT_FALSE(ParseResponseHead(overlong + "\r\n").complete);
}

TEST(ResponseHead, ReaderTakesLinesOneByOne) {
  ResponseHeadReader reader;
  // A line of just a line feed ends the head, and after it the reader wants no more lines.
  for (const char* line : {"HTTP/1.1 200 OK\r\n", "Transfer-Encoding: chunked\r\n", "\n"}) {
    ASSERT_TRUE(reader.WantsLine());
    reader.AddLine(line);
  }
  EXPECT_FALSE(reader.WantsLine());
  EXPECT_EQ(reader.Head(), Head(200, {}, true));
}

}  // namespace
}  // namespace qorvane::harvest
