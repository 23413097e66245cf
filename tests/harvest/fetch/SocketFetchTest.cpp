// The hand-written socket fetch: its request text and the chunked decoding.

#include <gtest/gtest.h>

#include <string>

#include "base/Strings.h"
#include "harvest/fetch/ChunkedDecoder.h"
#include "harvest/fetch/FetchOptions.h"
#include "harvest/fetch/SocketFetch.h"
#include "support/HttpServer.h"

namespace qorvane::harvest {
namespace {

using test::HttpServer;

// Sent as the Cookie field whenever the options carry no cookie of their own.
constexpr char kFixedCookie[] =
    "WT_FPC=id=7c1f93be05da4e62f18b3a9c0d57e14b;lv=1203958372615;ss=1203958372615;";

class SocketFetch : public ::testing::Test {
 protected:
  SocketFetch() {
    // A two-second timeout keeps a hanging fetch from stalling the test.
    options_.timeoutSeconds = 2;
    server_.Route("/dir/page.htm",
                  [](const auto&) { return HttpServer::Response(200, "company"); });
    server_.Route("/", [](const auto&) { return HttpServer::Response(200, "home"); });
  }

  HttpServer server_;
  FetchOptions options_;
};

TEST_F(SocketFetch, SendsTheFixedRequestText) {
  const std::string address = server_.Url("/dir/page.htm?id=7");
  ASSERT_EQ(SocketGetPage(address, true, options_), "company");
  const std::string hostPort = "127.0.0.1:" + std::to_string(server_.Port());
  // With the second argument true, the Referer is the page's directory address. The query stays in
  // the target, and the fields come in exactly this order, joined by CRLF.
  const std::string expected = text::Join(
      {"GET /dir/page.htm?id=7 HTTP/1.1", "Accept: */*",
       "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR 1.0.3705)",
       "Referer: http://" + hostPort + "/dir/", std::string("Cookie: ") + kFixedCookie,
       "Host: " + hostPort, "Connection: close"},
      "\r\n");
  EXPECT_EQ(server_.LastRequest("/dir/page.htm").raw, expected);
}

TEST_F(SocketFetch, ListPagesCarryAnEmptyReferer) {
  ASSERT_EQ(SocketGetPage(server_.Url("/dir/page.htm"), false, options_), "company");
  const auto request = server_.LastRequest("/dir/page.htm");
  // With false, the Referer field is still sent, but with an empty value.
  EXPECT_NE(request.raw.find("\r\nReferer: \r\n"), std::string::npos) << request.raw;
}

TEST_F(SocketFetch, EngineCookieReplacesTheFixedOne) {
  options_.cookie = "sid=42; user=ann";
  ASSERT_EQ(SocketGetPage(server_.Url("/dir/page.htm"), false, options_), "company");
  const auto request = server_.LastRequest("/dir/page.htm");
  EXPECT_EQ(request.HeaderCount("Cookie"), 1U);
  EXPECT_EQ(request.Header("Cookie"), "sid=42; user=ann");
}

TEST_F(SocketFetch, RequestsTheRootForAHostAndNeverSendsAFragment) {
  EXPECT_EQ(SocketGetPage(server_.Url(""), false, options_), "home");
  EXPECT_EQ(server_.LastRequest("/").target, "/");
  EXPECT_EQ(SocketGetPage(server_.Url("/dir/page.htm#part"), false, options_), "company");
  EXPECT_EQ(server_.LastRequest("/dir/page.htm").target, "/dir/page.htm");
}

TEST_F(SocketFetch, TakesTheBodyAsItComes) {
  // A server that keeps the connection open ends the body by its length; a redirection page
  // is the page itself.
  server_.RouteStream("/keep-alive", [](const auto&, HttpServer::Connection& c) {
    // Content-Length 5 cuts helloEXTRA to hello. Because the connection stays open, the fetch has
    // to stop by the length rather than wait for the close.
    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA");
    c.HoldUntilClosed();
  });
  server_.Route("/moved", [](const auto&) { return HttpServer::Redirect("/dir/page.htm"); });
  server_.Route("/error", [](const auto&) { return HttpServer::Response(404, "missing"); });
  EXPECT_EQ(SocketGetPage(server_.Url("/keep-alive"), false, options_), "hello");
  // The redirection is not followed; its own body is the result, just as the 404 body is below.
  EXPECT_EQ(SocketGetPage(server_.Url("/moved"), false, options_), "moved");
  EXPECT_EQ(SocketGetPage(server_.Url("/error"), false, options_), "missing");
}

// Each case is decoded in one Feed and again one byte at a time. Both results must agree, so the
// decoder's state has to carry across calls.
TEST(ChunkedDecoder, DecodesWholeOrInPieces) {
  const struct {
    std::string coded;
    std::string decoded;
    bool ended;
  } cases[] = {
      {"5\r\nhello\r\n6;ext=\"a\"\r\n world\r\n0\r\nTrailer: x\r\n\r\n", "hello world", true},
      {"A \r\n0123456789\r\n0\r\n\r\n", "0123456789", true},
      {"3\nabc\n0\n\n", "abc", true},                      // bare line feeds
      {"3\r\nabc\r\n2\r\nde", "abcde", false},             // cut off: no last chunk yet
      {"3\r\nabcX\r\n2\r\nde\r\n0\r\n\r\n", "abc", true},  // chunk longer than its size
      {"zz\r\nabc\r\n", "", true},                         // not chunked at all
      {"10000000000000000\r\nabc", "", true},              // size beyond any body
      {"3 garbage\r\nabc\r\n0\r\n\r\n", "", true},
  };
  // Extensions after a semicolon and trailer fields are skipped, and a hex size may be upper case
  // with trailing spaces. A body cut before its last chunk is not ended. Anything unreadable ends
  // decoding at once, keeping only what came before. That covers a chunk running past its size, a
  // size that is not hex, seventeen hex digits (2^64, beyond any 64-bit count), or a size followed
  // by other text.
  for (const auto& c : cases) {
    ChunkedDecoder whole;
    std::string wholeOut;
    whole.Feed(c.coded, wholeOut);
    EXPECT_EQ(wholeOut, c.decoded) << c.coded;
    EXPECT_EQ(whole.Ended(), c.ended) << c.coded;

    ChunkedDecoder pieces;
    std::string piecesOut;
    for (const char byte : c.coded) {
      pieces.Feed(std::string_view(&byte, 1), piecesOut);
    }
    EXPECT_EQ(piecesOut, c.decoded) << c.coded;
    EXPECT_EQ(pieces.Ended(), c.ended) << c.coded;
  }
}

}  // namespace
}  // namespace qorvane::harvest
