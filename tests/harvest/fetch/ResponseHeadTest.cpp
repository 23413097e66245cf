// The response head of the socket fetch: which fields it takes and where the head ends.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "harvest/fetch/ResponseHead.h"

namespace qorvane::harvest {
namespace {

TEST(ResponseHead, ReadsLengthCodingAndTypeFromTheFields) {
  const struct {
    std::string received;
    ResponseHead head;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\nbody", {true, false, 12, {}}},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n", {true, true, {}, {}}},
      {"HTTP/1.0 404 Not Found\ncontent-length:\t7 \nSERVER: x\n\n", {true, false, 7, {}}},
      {"HTTP/1.1 200 OK\r\ncontent-type:  text/html; charset=GBK \r\n\r\n",
       {true, false, {}, "text/html; charset=GBK"}},
      // The first line is the status line, whatever it holds.
      {"Content-Length: 5\r\n\r\n", {true, false, {}, {}}},
      {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", {true, false, {}, {}}},
      {"HTTP/1.1 200 OK\r\nContent-Length: many\r\n\r\n", {true, false, {}, {}}},
      // The last Transfer-Encoding field counts.
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: identity\r\n\r\n",
       {true, false, {}, {}}},
      {"HTTP/1.1 302 Found\r\nLocation: /next.htm\r\nContent-Encoding: gzip\r\n\r\n",
       {true, false, {}, {}}},
      // Bytes after the empty line are the body.
      {"HTTP/1.1 200 OK\r\n\r\nContent-Length: 3\r\n\r\n", {true, false, {}, {}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseResponseHead(c.received), c.head) << c.received;
  }
}

TEST(ResponseHead, IsIncompleteWithoutItsEmptyLineOrWhenOverlong) {
  EXPECT_FALSE(ParseResponseHead("").complete);
  const ResponseHead cut = ParseResponseHead("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n");
  EXPECT_FALSE(cut.complete);
  EXPECT_EQ(cut.contentLength, 4U);

  std::string overlong = "HTTP/1.1 200 OK\r\n";
  const std::string field = "X-Filler: " + std::string(1000, 'a') + "\r\n";
  while (overlong.size() <= 1024 * 1024) {
    overlong += field;
  }
  EXPECT_FALSE(ParseResponseHead(overlong + "\r\n").complete);
}

TEST(ResponseHead, ReaderTakesLinesOneByOne) {
  ResponseHeadReader reader;
  for (const char* line : {"HTTP/1.1 200 OK\r\n", "Transfer-Encoding: chunked\r\n", "\n"}) {
    ASSERT_TRUE(reader.WantsLine());
    reader.AddLine(line);
  }
  EXPECT_FALSE(reader.WantsLine());
  EXPECT_EQ(reader.Head(), (ResponseHead{true, true, {}, {}}));
}

}  // namespace
}  // namespace qorvane::harvest
