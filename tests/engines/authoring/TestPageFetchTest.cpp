// The tester's page fetch against a server on the loopback interface.

#include <gtest/gtest.h>

#include <string>

#include "base/Cp936.h"
#include "engines/authoring/TestPageFetch.h"
#include "support/HttpServer.h"

namespace qorvane::engines {
namespace {

using test::HttpServer;

class TestPageFetch : public ::testing::Test {
 protected:
  TestPageFetch() {
    options_.timeoutSeconds = 5;
    server_.Route("/gbk/page.htm", [](const auto&) {
      return HttpServer::Response(200, text::Utf8ToCp936("电话：12345"));
    });
    server_.Route("/utf8/page.htm",
                  [](const auto&) { return HttpServer::Response(200, "电话：678"); });
  }

  HttpServer server_;
  harvest::FetchOptions options_;
};

TEST_F(TestPageFetch, DecodesThePageFromTheChosenEncodingByEitherMethod) {
  for (const TestFetchMethod method : {TestFetchMethod::Library, TestFetchMethod::Socket}) {
    EXPECT_EQ(FetchTestPage(server_.Url("/gbk/page.htm"), method, false, options_), "电话：12345");
    EXPECT_EQ(FetchTestPage(server_.Url("/utf8/page.htm"), method, true, options_), "电话：678");
    // The wrong choice garbles the text but never empties it.
    EXPECT_NE(FetchTestPage(server_.Url("/utf8/page.htm"), method, false, options_), "");
  }
}

TEST_F(TestPageFetch, TheSocketMethodSendsThePageDirectoryAsReferer) {
  FetchTestPage(server_.Url("/gbk/page.htm"), TestFetchMethod::Socket, false, options_);
  EXPECT_EQ(server_.LastRequest("/gbk/page.htm").Header("Referer"), server_.Url("/gbk/"));
  FetchTestPage(server_.Url("/gbk/page.htm"), TestFetchMethod::Library, false, options_);
  EXPECT_EQ(server_.LastRequest("/gbk/page.htm").Header("Referer"), std::nullopt);
}

TEST_F(TestPageFetch, APageThatCannotBeFetchedIsEmptyText) {
  const std::string closed = "http://127.0.0.1:1/page.htm";
  for (const TestFetchMethod method : {TestFetchMethod::Library, TestFetchMethod::Socket}) {
    EXPECT_EQ(FetchTestPage(closed, method, false, options_), "");
    EXPECT_EQ(FetchTestPage("", method, false, options_), "");
    EXPECT_EQ(FetchTestPage("file:///etc/passwd", method, false, options_), "");
  }
}

}  // namespace
}  // namespace qorvane::engines
