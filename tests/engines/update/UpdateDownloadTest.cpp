/*
 * Checks DownloadFile against a local HttpServer. Each test routes raw HTTP answers, or
 * hand-written streamed connections, to paths. It then downloads into a temp file under the
 * fixture's limits and checks the result, the file's bytes, the elapsed time and whether the file
 * exists. Whole answers must be stored whether the body is sized, chunked or ended by the server
 * closing the connection. Broken, oversized, stalled, redirected or non-http downloads must fail
 * quickly and leave no file behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engines/update/UpdateDownload.h"
#include "support/HttpServer.h"
#include "support/TempDir.h"

namespace qorvane::engines {
namespace {

using namespace std::chrono_literals;
using test::HttpServer;

// Reads the file back as raw bytes, so the comparison sees exactly what DownloadFile wrote.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class UpdateDownload : public ::testing::Test {
 protected:
  // readWait is short so that each stall test fails well inside the 2 s that the failure test
  // allows. maxBytes of 1 MiB lies below both the 1 GiB that /huge declares and the 1000 × 65536 =
  // 65,536,000 bytes that the huge routes try to send.
  UpdateDownload() {
    limits_.connectWait = 2s;
    limits_.readWait = 300ms;
    limits_.wholeWait = 3s;
    limits_.maxBytes = std::size_t{1024} * 1024;
  }

  // Serves the raw answer at the path and downloads it.
  bool Download(const std::string& path) { return DownloadFile(server_.Url(path), file_, limits_); }

  HttpServer server_;
  test::TempDir dir_;
  // file_ is built from dir_, and members are initialised in declaration order, so dir_ must stay
  // declared above file_.
  std::string file_ = dir_.File("got.txt");
  DownloadLimits limits_;
};

TEST_F(UpdateDownload, StoresWholeAnswersWhateverTheirFraming) {
  const std::string body(10000, 'x');
  const struct {
    const char* path;
    std::string answer;
    std::string expected;
  } cases[] = {
      {"/sized", HttpServer::Response(200, body), body},
      {"/empty", HttpServer::Response(200, ""), ""},
      {"/chunked",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n",
       "abcde"},
  };
  // A stale file is written before every download, so the contents check proves that the download
  // replaced it rather than appending to it or keeping it.
  for (const auto& c : cases) {
    server_.Route(c.path, [answer = c.answer](const auto&) { return answer; });
    dir_.Write("got.txt", "left from before");
    ASSERT_TRUE(Download(c.path)) << c.path;
    EXPECT_EQ(Contents(file_), c.expected) << c.path;
  }
  // Without a length the body ends where the server closes the connection.
  server_.RouteStream("/to-close", [body](const auto&, HttpServer::Connection& c) {
    c.Send("HTTP/1.1 200 OK\r\n\r\n" + body);
  });
  ASSERT_TRUE(Download("/to-close"));
  EXPECT_EQ(Contents(file_), body);

  // The request recorded for /sized shows how the client asks: a GET, a Host header naming the
  // server's port, no Range header even though a stale file existed, and Connection: close.
  const HttpServer::Request request = server_.LastRequest("/sized");
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.Header("Host"), "127.0.0.1:" + std::to_string(server_.Port()));
  EXPECT_EQ(request.HeaderCount("Range"), 0U);
  EXPECT_EQ(request.Header("Connection"), "close");
}

// Each failing path must return false within 2 s and must remove the file written before it.
// /moved redirects to a second server, and the last check finds that server untouched, so the
// redirect is not followed.
TEST_F(UpdateDownload, FailsAndLeavesNoFileForBrokenOrHostileAnswers) {
  HttpServer other;
  other.Route("/", [](const auto&) { return HttpServer::Response(200, "elsewhere"); });
  server_.Route("/missing", [](const auto&) { return HttpServer::Response(404, "gone"); });
  server_.Route("/moved", [&other](const auto&) { return HttpServer::Redirect(other.Url("/")); });
  server_.RouteStream("/huge", [](const auto&, HttpServer::Connection& c) {
    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n");
    // The loop ends early once Send returns false, which happens when the client has stopped
    // reading after passing maxBytes.
    for (int i = 0; i < 1000 && c.Send(std::string(65536, 'x')); ++i) {
    }
  });
  server_.RouteStream("/huge-unsized", [](const auto&, HttpServer::Connection& c) {
    c.Send("HTTP/1.1 200 OK\r\n\r\n");
    for (int i = 0; i < 1000 && c.Send(std::string(65536, 'x')); ++i) {
    }
  });
  server_.RouteStream("/stall-after-head", [](const auto&, HttpServer::Connection& c) {
    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
    // The declared 100 bytes never come, and the connection stays open, so only the read wait can
    // end the download.
    c.HoldUntilClosed();
  });
  server_.RouteStream("/stall-unsized", [](const auto&, HttpServer::Connection& c) {
    c.Send("HTTP/1.1 200 OK\r\n\r\npart");
    c.HoldUntilClosed();
  });
  server_.RouteStream("/closes-early", [](const auto&, HttpServer::Connection& c) {
    // Only 9 of the 100 declared body bytes are sent before the route returns.
    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this");
  });
  server_.RouteStream("/chunks-cut", [](const auto&, HttpServer::Connection& c) {
    // The chunk declares 5 bytes, but only 2 arrive before the connection ends.
    c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab");
  });
  server_.RouteStream("/no-head-end", [](const auto&, HttpServer::Connection& c) {
    // The header block never reaches its closing blank line.
    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n");
  });
  for (const char* path : {"/missing", "/moved", "/huge", "/huge-unsized", "/stall-after-head",
                           "/stall-unsized", "/closes-early", "/chunks-cut", "/no-head-end"}) {
    dir_.Write("got.txt", "left from before");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Download(path)) << path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << path;
    EXPECT_FALSE(std::filesystem::exists(file_)) << path;
  }
  EXPECT_TRUE(other.Requests().empty());
}

// One byte arrives every 50 ms, which is inside the 300 ms read wait, so only wholeWait (lowered
// to 500 ms) can stop the download before the 2 s bound.
TEST_F(UpdateDownload, EndsAtTheWholeWaitAgainstADrippingServer) {
  server_.RouteStream("/drip", [](const auto&, HttpServer::Connection& c) {
    c.Send("HTTP/1.1 200 OK\r\n\r\n");
    while (c.Pause(50ms) && c.Send("x")) {
    }
  });
  limits_.wholeWait = 500ms;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Download("/drip"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST_F(UpdateDownload, RefusesAddressesThatAreNotHttp) {
  dir_.Write("secret.txt", "secret");
  for (const std::string& address :
       {std::string(), "file://" + dir_.File("secret.txt"), std::string("ftp://127.0.0.1/x"),
        std::string("127.0.0.1/x")}) {
    EXPECT_FALSE(DownloadFile(address, file_, limits_)) << address;
    EXPECT_FALSE(std::filesystem::exists(file_));
  }
}

}  // namespace
}  // namespace qorvane::engines
