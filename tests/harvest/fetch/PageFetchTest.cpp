// Behaviour both fetch methods share, run against a real server on loopback.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>

#include "harvest/fetch/FetchOptions.h"
#include "harvest/fetch/InetFetch.h"
#include "harvest/fetch/SocketFetch.h"
#include "support/HttpServer.h"
#include "support/TempDir.h"

namespace qorvane::harvest {
namespace {

using namespace std::chrono_literals;
using test::HttpServer;

// Loopback requests must not be sent to a proxy named in the environment.
class NoProxyEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Runs once before any test and clears these variables, so neither fetch method picks up a
    // proxy for loopback addresses.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY"}) {
      ::unsetenv(name);
    }
  }
};
// Registering during static initialization puts the environment in place before the tests run;
// Google Test owns and deletes it.
[[maybe_unused]] const auto* const kNoProxy =
    ::testing::AddGlobalTestEnvironment(new NoProxyEnvironment);

enum class Method { kInet, kSocket };

// Gives the instances readable suffixes, such as ReturnsTheBodyBytes/Inet.
std::string MethodName(const ::testing::TestParamInfo<Method>& info) {
  return info.param == Method::kInet ? "Inet" : "Socket";
}

// A loopback port that refuses connections: bound, but never listening.
class RefusingPort {
 public:
  // The zeroed port lets the system pick a free one, which getsockname reads back; since listen is
  // never called, connecting to it is refused.
  RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  // Copying is deleted so that only one object closes the descriptor.
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  ~RefusingPort() { ::close(fd_); }
  int Port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

// There is no Content-Length, so the body lasts until the server closes the connection.
constexpr char kPlainHead[] = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
// Chunked framing, so the body ends at the zero-size chunk.
constexpr char kChunkedHead[] =
    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";

class PageFetch : public ::testing::TestWithParam<Method> {
 protected:
  PageFetch() {
    options_.timeoutSeconds = 2;
    server_.Route("/plain", [](const auto&) { return HttpServer::Response(200, "hello world"); });
  }

  std::string Get(const std::string& address) {
    // The same test body runs through whichever method the parameter names.
    return GetParam() == Method::kInet ? InetGetPage(address, options_)
                                       : SocketGetPage(address, false, options_);
  }

  HttpServer server_;
  FetchOptions options_;
};

TEST_P(PageFetch, ReturnsTheBodyBytes) {
  // The length 7 is given because the bytes include a zero that would end a C string.
  const std::string binary("\xc4\xe3\x00\xba\xc3\r\n", 7);
  server_.Route("/binary", [binary](const auto&) { return HttpServer::Response(200, binary); });
  server_.Route("/chunked", [](const auto&) {
    // Chunks of 5 and 6 bytes give "hello world"; the chunk extension after ';' and the trailer
    // line after the last chunk must not reach the body.
    return std::string(kChunkedHead) +
           "5\r\nhello\r\n6;name=value\r\n world\r\n0\r\nX-T: 1\r\n\r\n";
  });
  server_.Route("/chunked-lower", [](const auto&) {
    // A lowercase header name and a mixed-case value must still select chunked decoding; b is hex
    // for the 11 bytes of "hello world".
    return std::string("HTTP/1.1 200 OK\r\ntransfer-encoding: Chunked\r\n\r\n") +
           "b\r\nhello world\r\n0\r\n\r\n";
  });
  server_.Route("/until-close", [](const auto&) { return kPlainHead + std::string("to the end"); });
  // The cases also cover an address with no scheme, and one with an uppercase scheme and a query.
  const std::string port = std::to_string(server_.Port());
  const struct {
    std::string address;
    std::string body;
  } cases[] = {
      {server_.Url("/plain"), "hello world"},
      {server_.Url("/binary"), binary},
      {server_.Url("/chunked"), "hello world"},
      {server_.Url("/chunked-lower"), "hello world"},
      {server_.Url("/until-close"), "to the end"},
      {"127.0.0.1:" + port + "/plain", "hello world"},
      {"HTTP://127.0.0.1:" + port + "/plain?x=1", "hello world"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Get(c.address), c.body) << c.address;
  }
}

TEST_P(PageFetch, EmptyAndNonHttpAddressesAreNotFetched) {
  const test::TempDir dir;
  dir.Write("secret.txt", "secret");
  for (const std::string& address :
       {std::string(), "file://" + dir.File("secret.txt"), std::string("data:text/plain,hello"),
        std::string("javascript:document.write('hello')")}) {
    EXPECT_EQ(Get(address), "") << address;
  }
}

TEST_P(PageFetch, FailedConnectionsGiveAnEmptyText) {
  const RefusingPort refusing;
  server_.RouteStream("/silent",
                      [](const auto&, HttpServer::Connection& c) { c.HoldUntilClosed(); });
  server_.RouteStream("/head-only", [](const auto&, HttpServer::Connection& c) {
    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n");
    c.HoldUntilClosed();
  });
  // One second is enough: the refused port fails at once, while the silent reply and the headers
  // that never end fail by timeout.
  options_.timeoutSeconds = 1;
  EXPECT_EQ(Get("http://127.0.0.1:" + std::to_string(refusing.Port()) + "/"), "");
  EXPECT_EQ(Get(server_.Url("/silent")), "");
  EXPECT_EQ(Get(server_.Url("/head-only")), "");
}

TEST_P(PageFetch, SlowBodiesArriveWholeAndEndlessOnesAreCut) {
  server_.RouteStream("/drip", [](const auto&, HttpServer::Connection& c) {
    c.Send(kPlainHead);
    // Ten pauses of 20 ms deliver "ab" ten times, about 200 ms in all, well inside the two-second
    // timeout; a false Pause ends the loop early.
    for (int i = 0; i < 10 && c.Pause(20ms); ++i) {
      c.Send("ab");
    }
  });
  server_.RouteStream("/drip-forever", [](const auto&, HttpServer::Connection& c) {
    c.Send(kPlainHead);
    while (c.Send("x") && c.Pause(50ms)) {
    }
  });
  EXPECT_EQ(Get(server_.Url("/drip")), "abababababababababab");
  options_.timeoutSeconds = 1;
  // With one second allowed, the fetch returns what arrived so far rather than nothing, and all of
  // it is x bytes.
  const std::string cut = Get(server_.Url("/drip-forever"));
  EXPECT_FALSE(cut.empty());
  EXPECT_EQ(cut.find_first_not_of('x'), std::string::npos);
}

TEST_P(PageFetch, BodiesBeyondTheCapAreCutThere) {
  const std::string block(8192, 'z');
  server_.RouteStream("/endless", [block](const auto&, HttpServer::Connection& c) {
    c.Send(kPlainHead);
    while (c.Send(block)) {
    }
  });
  server_.RouteStream("/endless-chunked", [block](const auto&, HttpServer::Connection& c) {
    c.Send(kChunkedHead);
    // 2000 is hex for 8192, the size of each block.
    while (c.Send("2000\r\n" + block + "\r\n")) {
    }
  });
  // 100000 is not a multiple of 8192 (12 blocks make 98304), so the cut falls inside a block, and
  // for chunked bodies no framing bytes may be kept.
  options_.pageCap = 100'000;
  for (const char* path : {"/endless", "/endless-chunked"}) {
    const std::string body = Get(server_.Url(path));
    EXPECT_EQ(body.size(), options_.pageCap) << path;
    EXPECT_EQ(body.find_first_not_of('z'), std::string::npos) << path;
  }
}

TEST_P(PageFetch, StopFlagEndsAHangingFetch) {
  server_.RouteStream("/hang", [](const auto&, HttpServer::Connection& c) {
    c.Send(std::string(kPlainHead) + "partial");
    c.HoldUntilClosed();
  });
  std::atomic<bool> stop{false};
  options_.stop = &stop;
  options_.timeoutSeconds = 6;  // only a safety net should the flag be ignored
  // WaitForRequests makes sure the request is in flight before the flag is raised, so the stop
  // lands while the hanging body is being read.
  auto fetch = std::async(std::launch::async, [&] { return Get(server_.Url("/hang")); });
  server_.WaitForRequests(1);
  stop = true;
  // The flag is looked at every 100 ms; a fetch that ignored it would run for 6 seconds.
  EXPECT_EQ(fetch.wait_for(3s), std::future_status::ready);
}

TEST_P(PageFetch, EngineCookieIsSentWithoutLineBreaks) {
  // Both CRLF and a lone LF are removed, leaving the joined text inside the single Cookie header.
  options_.cookie = "sid=42\r\nX-Injected: yes\nb=2";
  ASSERT_EQ(Get(server_.Url("/plain")), "hello world");
  const auto request = server_.LastRequest("/plain");
  EXPECT_EQ(request.HeaderCount("X-Injected"), 0U);
  ASSERT_TRUE(request.Header("Cookie"));
  EXPECT_NE(request.Header("Cookie")->find("sid=42X-Injected: yesb=2"), std::string::npos);
}

TEST_P(PageFetch, AddressLineBreaksAddNoHeader) {
  // The result is not checked; only that no request the server saw carried the injected header.
  Get(server_.Url("/plain") + "\r\nX-Injected: yes\r\n");
  for (const auto& request : server_.Requests()) {
    EXPECT_EQ(request.HeaderCount("X-Injected"), 0U) << request.raw;
  }
}

TEST_P(PageFetch, BlanksAreSentPercentEncoded) {
  // The route is registered under the encoded path, so a match proves the blank was sent as %20;
  // the existing %20 in the query stays as it is.
  server_.Route("/a%20b.htm", [](const auto&) { return HttpServer::Response(200, "found"); });
  EXPECT_EQ(Get(server_.Url("/a b.htm?k=a b&e=%20")), "found");
  EXPECT_EQ(server_.LastRequest("/a%20b.htm").target, "/a%20b.htm?k=a%20b&e=%20");
}

TEST_P(PageFetch, ProgramProxyCarriesTheRequest) {
  // The loopback server plays the proxy: a proxied request names the full address as its target,
  // which this route matches.
  server_.Route("http://site.invalid/page",
                [](const auto&) { return HttpServer::Response(200, "via proxy"); });
  options_.proxyHost = "127.0.0.1";
  options_.proxyPort = server_.Port();
  EXPECT_EQ(Get("http://site.invalid/page"), "via proxy");
  // Host carries the site's name, not the proxy's address.
  EXPECT_EQ(server_.LastRequest("http://site.invalid/page").Header("Host"), "site.invalid");
}

TEST_P(PageFetch, HttpsAddressesAreFetchedOverTls) {
  // The server speaks plain HTTP only, so the handshake fails and the page is empty; what
  // matters is that the first bytes on the wire were a TLS handshake, not a plain request.
  EXPECT_EQ(Get("HTTPS://127.0.0.1:" + std::to_string(server_.Port()) + "/plain"), "");
  const auto requests = server_.WaitForRequests(1);
  ASSERT_FALSE(requests.empty());
  // The server found no HTTP method, and the first bytes 0x16 0x03 open a TLS handshake record.
  EXPECT_EQ(requests.front().method, "");
  EXPECT_EQ(requests.front().raw.substr(0, 2), std::string("\x16\x03"));
}

// Each TEST_P runs once per method.
INSTANTIATE_TEST_SUITE_P(BothMethods, PageFetch, ::testing::Values(Method::kInet, Method::kSocket),
                         MethodName);

}  // namespace
}  // namespace qorvane::harvest
