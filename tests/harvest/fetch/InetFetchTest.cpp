// The library fetch: redirects, compressed bodies and the cookie file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/Strings.h"
#include "harvest/fetch/CookieWriteBack.h"
#include "harvest/fetch/FetchOptions.h"
#include "harvest/fetch/InetFetch.h"
#include "support/HttpServer.h"
#include "support/TempDir.h"

namespace qorvane::harvest {
namespace {

using test::HttpServer;

// Turns each pair of hex digits into one byte; a trailing odd digit is dropped.
std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// 131072 letters "a" compressed by gzip: 163 bytes on the wire.
std::string GzipOfLetters() {
  // The stream is built as 27 bytes from hex, then 126 zero bytes, then 10 more bytes from hex: 27
  // + 126 + 10 = 163.
  std::string bytes = FromHex("1f8b0800000000000203edc13101000000c2a0aceb5fc2c31a4001");
  bytes.append(126, '\0');
  return bytes + FromHex("dc00305197ca00000200");
}

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

class InetFetch : public ::testing::Test {
 protected:
  InetFetch() {
    // Two seconds bound how long a failing fetch in these tests can stall.
    options_.timeoutSeconds = 2;
    // "/hop?at=K&last=L" redirects to the next hop until it reaches L.
    server_.Route("/hop", [](const HttpServer::Request& request) {
      // Splitting after the '?' assumes "at" comes first and "last" second; substr(3) skips "at="
      // and substr(5) skips "last=". For "/hop?at=3&last=10" the reply is a redirect to
      // "/hop?at=4&last=10", and only at=10 answers "arrived".
      const auto query = text::Split(request.target.substr(request.target.find('?') + 1), "&");
      const int at = std::stoi(query[0].substr(3));
      const int last = std::stoi(query[1].substr(5));
      return at == last ? HttpServer::Response(200, "arrived")
                        : HttpServer::Redirect("/hop?at=" + std::to_string(at + 1) +
                                               "&last=" + std::to_string(last));
    });
  }

  HttpServer server_;
  FetchOptions options_;
};

TEST_F(InetFetch, ConnectionsToASiteAreKeptForTheNextPage) {
  // KeepAliveResponse lets the server hold the connection open; five requests that share one
  // connection id show the fetch reused it instead of connecting once per page.
  server_.Route("/alive", [](const auto&) { return HttpServer::KeepAliveResponse(200, "alive"); });
  constexpr int kPages = 5;
  for (int i = 0; i < kPages; ++i) {
    ASSERT_EQ(InetGetPage(server_.Url("/alive"), options_), "alive");
  }
  std::set<int> connections;
  for (const auto& request : server_.Requests()) {
    connections.insert(request.connection);
  }
  EXPECT_EQ(server_.Requests().size(), std::size_t{kPages});
  EXPECT_EQ(connections.size(), 1U);
}

TEST_F(InetFetch, NothingOfOneRequestGoesWithTheNext) {
  // One kept connection carries every request, so only the request's own settings differ.
  server_.Route("/alive", [](const auto&) {
    return HttpServer::KeepAliveResponse(200, "alive", "Set-Cookie: sid=abc; Path=/\r\n");
  });
  server_.Route("http://site.invalid/alive",
                [](const auto&) { return HttpServer::KeepAliveResponse(200, "via proxy"); });
  const test::TempDir dir;
  FetchOptions withEverything = options_;
  withEverything.cookie = "engine=1";
  withEverything.cookieJarFile = dir.File("cookies.txt");
  ASSERT_EQ(InetGetPage(server_.Url("/alive"), withEverything), "alive");
  ASSERT_EQ(InetGetPage(server_.Url("/alive"), withEverything), "alive");
  // The engine cookie from the options and the sid cookie stored from the first reply must travel
  // together in the Cookie header of the second request.
  const auto both = server_.LastRequest("/alive").Header("Cookie").value_or("");
  EXPECT_NE(both.find("engine=1"), std::string::npos) << both;
  EXPECT_NE(both.find("sid=abc"), std::string::npos) << both;

  // Fetched with bare options, the request carries no Cookie header at all, so neither cookie
  // source carries over to the next request.
  ASSERT_EQ(InetGetPage(server_.Url("/alive"), options_), "alive");
  EXPECT_FALSE(server_.LastRequest("/alive").Header("Cookie"));

  FetchOptions viaProxy = options_;
  viaProxy.proxyHost = "127.0.0.1";
  viaProxy.proxyPort = server_.Port();
  // The route keyed by the absolute address matches because a proxied request names the whole
  // address as its target.
  ASSERT_EQ(InetGetPage("http://site.invalid/alive", viaProxy), "via proxy");
  ASSERT_EQ(InetGetPage(server_.Url("/alive"), options_), "alive");
  // The next direct request is back to the path-only target, so the proxy setting did not carry
  // over.
  EXPECT_EQ(server_.LastRequest("/alive").target, "/alive");
}

TEST_F(InetFetch, FollowsAtMostTenRedirects) {
  // Going from at=0 to last=10 takes ten redirects and arrives; last=11 needs an eleventh, so the
  // fetch gives up with an empty page and at=11 is never requested.
  EXPECT_EQ(InetGetPage(server_.Url("/hop?at=0&last=10"), options_), "arrived");
  EXPECT_EQ(InetGetPage(server_.Url("/hop?at=0&last=11"), options_), "");
  for (const auto& request : server_.Requests()) {
    EXPECT_NE(request.target, "/hop?at=11&last=11");
  }
  const auto last = server_.LastRequest("/hop");
  // The last /hop request seen is at=10 of the second fetch, so the fixed User-Agent is still sent
  // after ten redirects.
  EXPECT_EQ(last.Header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)");
}

TEST_F(InetFetch, RedirectsToOtherSchemesAreNotFollowed) {
  const test::TempDir dir;
  dir.Write("secret.txt", "secret");
  const std::string location = "file://" + dir.File("secret.txt");
  server_.Route("/to-file", [location](const auto&) { return HttpServer::Redirect(location); });
  EXPECT_EQ(InetGetPage(server_.Url("/to-file"), options_), "");
}

TEST_F(InetFetch, CompressedBodiesAreDecodedAndCutAfterDecoding) {
  server_.Route("/gz", [](const auto&) {
    return HttpServer::Response(200, GzipOfLetters(), "Content-Encoding: gzip\r\n");
  });
  // Accept-Encoding must be offered, and the 163-byte gzip body comes back as its 131072 decoded
  // letters.
  EXPECT_EQ(InetGetPage(server_.Url("/gz"), options_), std::string(131072, 'a'));
  EXPECT_TRUE(server_.LastRequest("/gz").Header("Accept-Encoding"));
  // The cap counts decoded bytes: 65536 letters come back even though the compressed body is far
  // smaller than the cap.
  options_.pageCap = 65536;
  EXPECT_EQ(InetGetPage(server_.Url("/gz"), options_), std::string(65536, 'a'));
}

class InetCookieJar : public InetFetch {
 protected:
  InetCookieJar() {
    options_.cookieJarFile = dir_.File("cookies.txt");
    server_.Route("/login", [](const auto&) {
      return HttpServer::Response(200, "welcome", "Set-Cookie: sid=abc; Path=/\r\n");
    });
    server_.Route("/page", [](const auto&) { return HttpServer::Response(200, "page"); });
  }

  // Drops the last copy of the options, as the end of a search does.
  void EndSearch() { options_.cookieWriteBack = CookieWriteBack(); }

  // Device, inode and modification time: a rewrite replaces the file by a new one.
  std::tuple<dev_t, ino_t, std::int64_t> FileStamp() const {
    struct stat info {};
    // Nanoseconds of the modification time are kept, so two writes within one second still give
    // different stamps.
    EXPECT_EQ(::stat(options_.cookieJarFile.c_str(), &info), 0);
    return {info.st_dev, info.st_ino,
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
  }

  std::string CookieSent() {
    EXPECT_EQ(InetGetPage(server_.Url("/page"), options_), "page");
    const auto request = server_.LastRequest("/page");
    // At most one Cookie header is allowed: jar and engine cookies must be merged, not sent as
    // separate headers.
    EXPECT_LE(request.HeaderCount("Cookie"), 1U);
    return request.Header("Cookie").value_or("");
  }

  test::TempDir dir_;
};

TEST_F(InetCookieJar, KeepsCookiesInTheFileAndSendsThemWithTheEngineCookie) {
  EXPECT_EQ(CookieSent(), "");
  ASSERT_EQ(InetGetPage(server_.Url("/login"), options_), "welcome");
  EndSearch();
  // Read after EndSearch, the file holds sid and abc as tab-separated fields, and neither group
  // nor others get any permission bits.
  EXPECT_NE(ReadFile(options_.cookieJarFile).find("\tsid\tabc"), std::string::npos);
  const auto permissions = std::filesystem::status(options_.cookieJarFile).permissions();
  EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
  EXPECT_EQ(CookieSent(), "sid=abc");
  options_.cookie = "engine=1";
  const std::string both = CookieSent();
  EXPECT_NE(both.find("engine=1"), std::string::npos) << both;
  EXPECT_NE(both.find("sid=abc"), std::string::npos) << both;
}

TEST_F(InetCookieJar, TheFileIsRewrittenOnlyWhenACookieChanged) {
  ASSERT_EQ(InetGetPage(server_.Url("/login"), options_), "welcome");
  EndSearch();
  const auto afterLogin = FileStamp();
  // Pages without cookies, and the same cookie set again, change nothing to write.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(CookieSent(), "sid=abc");
    ASSERT_EQ(InetGetPage(server_.Url("/login"), options_), "welcome");
  }
  EndSearch();
  // Device, inode and time all match, so the unchanged cookies caused neither a replacement nor an
  // in-place write.
  EXPECT_EQ(FileStamp(), afterLogin);

  server_.Route("/other", [](const auto&) {
    return HttpServer::Response(200, "other", "Set-Cookie: theme=dark; Path=/\r\n");
  });
  ASSERT_EQ(InetGetPage(server_.Url("/other"), options_), "other");
  EndSearch();
  // A new cookie name forces a rewrite, and the rewritten file keeps the earlier sid next to
  // theme.
  EXPECT_NE(FileStamp(), afterLogin);
  const std::string file = ReadFile(options_.cookieJarFile);
  EXPECT_NE(file.find("\ttheme\tdark"), std::string::npos) << file;
  EXPECT_NE(file.find("\tsid\tabc"), std::string::npos) << file;
}

TEST_F(InetCookieJar, ReadsALoginWrittenToTheFileLater) {
  ASSERT_EQ(InetGetPage(server_.Url("/login"), options_), "welcome");
  EndSearch();
  std::string jar = ReadFile(options_.cookieJarFile);
  jar += "127.0.0.1\tFALSE\t/\tFALSE\t0\tlogin\tyes\n";
  dir_.Write("cookies.txt", jar);
  const std::string sent = CookieSent();
  EXPECT_NE(sent.find("login=yes"), std::string::npos) << sent;
  EXPECT_NE(sent.find("sid=abc"), std::string::npos) << sent;
}

TEST_F(InetCookieJar, ConcurrentFetchesKeepEveryCookieInAWholeFile) {
  server_.Route("/set", [](const HttpServer::Request& request) {
    // The cookie name comes from the number after '=': "/set?n=17" sets "c17=v", so the 30 fetches
    // set 30 distinct cookies.
    const std::string name = request.target.substr(request.target.find('=') + 1);
    return HttpServer::Response(200, "ok", "Set-Cookie: c" + name + "=v; Path=/\r\n");
  });
  constexpr int kThreads = 6;
  constexpr int kFetchesEach = 5;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kFetchesEach; ++i) {
        EXPECT_EQ(
            InetGetPage(server_.Url("/set?n=" + std::to_string(t * kFetchesEach + i)), options_),
            "ok");
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EndSearch();
  int cookieLines = 0;
  for (const std::string& line : text::Split(ReadFile(options_.cookieJarFile), "\n")) {
    if (!line.empty() && line[0] != '#') {
      // Each non-comment line needs exactly seven fields and there must be one line per fetch, so
      // no cookie was lost and no line was torn by concurrent writes.
      EXPECT_EQ(text::Split(line, "\t").size(), 7U) << line;
      ++cookieLines;
    }
  }
  EXPECT_EQ(cookieLines, kThreads * kFetchesEach);
}

}  // namespace
}  // namespace qorvane::harvest
