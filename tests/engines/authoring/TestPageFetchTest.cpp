// The tester's page fetch against a server on the loopback interface.

#include <gtest/gtest.h>

#include <string>

#include "base/Cp936.h"
#include "engines/authoring/TestPageFetch.h"
#include "store/Engine.h"
#include "support/HttpServer.h"

namespace qorvane::engines {
namespace {

using test::HttpServer;

// Three pages: GBK bytes, UTF-8 bytes, and UTF-8 bytes that the server declares as gbk in its
// Content-Type.
class TestPageFetch : public ::testing::Test {
 protected:
  TestPageFetch() {
    // Five seconds bounds each fetch.
    options_.timeoutSeconds = 5;
    server_.Route("/gbk/page.htm", [](const auto&) {
      return HttpServer::Response(200, text::Utf8ToCp936("电话：12345"));
    });
    server_.Route("/utf8/page.htm",
                  [](const auto&) { return HttpServer::Response(200, "电话：678"); });
    server_.Route("/declared/page.htm", [](const auto&) {
      return HttpServer::Response(200, "电话：678", "Content-Type: text/html; charset=gbk\r\n");
    });
  }

  HttpServer server_;
  harvest::FetchOptions options_;
};

TEST_F(TestPageFetch, DecodesThePageFromTheChosenEncodingByEitherMethod) {
  // Every check runs for both fetch methods, which must decode alike.
  for (const TestFetchMethod method : {TestFetchMethod::Library, TestFetchMethod::Socket}) {
    EXPECT_EQ(FetchTestPage(server_.Url("/gbk/page.htm"), method, store::kEncodingGbk, options_),
              "电话：12345");
    EXPECT_EQ(FetchTestPage(server_.Url("/utf8/page.htm"), method, store::kEncodingUtf8, options_),
              "电话：678");
    // The wrong choice garbles the text but never empties it.
    EXPECT_NE(FetchTestPage(server_.Url("/utf8/page.htm"), method, store::kEncodingGbk, options_),
              "");
    // "自动" reads each page by what it says: its bytes, or the server's charset over them.
    const int automatic = store::kEncodingAuto;
    EXPECT_EQ(FetchTestPage(server_.Url("/gbk/page.htm"), method, automatic, options_),
              "电话：12345");
    EXPECT_EQ(FetchTestPage(server_.Url("/utf8/page.htm"), method, automatic, options_),
              "电话：678");
    // The declared gbk charset wins over the UTF-8 bytes, so the result is those bytes read as
    // GBK.
    EXPECT_EQ(FetchTestPage(server_.Url("/declared/page.htm"), method, automatic, options_),
              text::Cp936ToUtf8("电话：678"));
  }
}

TEST_F(TestPageFetch, TheSocketMethodSendsThePageDirectoryAsReferer) {
  FetchTestPage(server_.Url("/gbk/page.htm"), TestFetchMethod::Socket, store::kEncodingGbk,
                options_);
  // The socket method sends the page's directory, /gbk/, as the Referer.
  EXPECT_EQ(server_.LastRequest("/gbk/page.htm").Header("Referer"), server_.Url("/gbk/"));
  FetchTestPage(server_.Url("/gbk/page.htm"), TestFetchMethod::Library, store::kEncodingGbk,
                options_);
  // The library method sends no Referer header at all, not an empty one.
  EXPECT_EQ(server_.LastRequest("/gbk/page.htm").Header("Referer"), std::nullopt);
}

TEST_F(TestPageFetch, APageThatCannotBeFetchedIsEmptyText) {
  // An address on port 1 of loopback, an empty address and a file address all give empty text for
  // both methods.
  const std::string closed = "http://127.0.0.1:1/page.htm";
  for (const TestFetchMethod method : {TestFetchMethod::Library, TestFetchMethod::Socket}) {
    EXPECT_EQ(FetchTestPage(closed, method, store::kEncodingGbk, options_), "");
    EXPECT_EQ(FetchTestPage("", method, store::kEncodingGbk, options_), "");
    EXPECT_EQ(FetchTestPage("file:///etc/passwd", method, store::kEncodingGbk, options_), "");
  }
}

}  // namespace
}  // namespace qorvane::engines
