/*
 * Runs CheckListTemplates against a local HttpServer that serves CP936 list pages, to fix when a
 * paged list template is accepted. A pattern passes only when pages 1 and 3 both load, each holds
 * at least four links matching /com/(\d+).html, and page 3 does not repeat page 1. The result is
 * page 3's last matching link. The server's request log shows which pages were fetched.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Cp936.h"
#include "engines/wizard/ListTemplateCheck.h"
#include "support/HttpServer.h"

namespace qorvane::engines {
namespace {

using test::HttpServer;

// Builds a list of count company links with ids first to first+count-1, so CompanyLinks(21, 5)
// gives ids 21 to 25.
std::string CompanyLinks(int first, int count) {
  std::string page = "<ul>";
  for (int id = first; id < first + count; ++id) {
    page += "<li><a href=\"/com/" + std::to_string(id) + ".html\">某某公司</a></li>";
  }
  return page + "</ul>";
}

class ListTemplateCheckTest : public ::testing::Test {
 protected:
  // Bounds every fetch in these tests to five seconds.
  ListTemplateCheckTest() { options_.timeoutSeconds = 5; }

  // The site writes CP936.
  void Serve(const std::string& path, const std::string& text) {
    // The text is encoded once when the route is added, and every request gets those same bytes.
    server_.Route(path, [body = text::Utf8ToCp936(text)](const HttpServer::Request&) {
      return HttpServer::Response(200, body);
    });
  }

  // Pages are fetched live from the local server through LivePageFetch, with the pattern turned
  // into a full server address first.
  std::optional<std::string> Check(std::string_view pattern) {
    return CheckListTemplates(server_.Url(std::string(pattern)), R"(/com/(\d+).html)",
                              LivePageFetch(options_), 0);
  }

  HttpServer server_;
  harvest::FetchOptions options_;
};

TEST_F(ListTemplateCheckTest, PassesWithFourLinksOnPagesOneAndThreeAndGivesThreesLastLink) {
  Serve("/list_1.html", "<h1>第1页</h1>" + CompanyLinks(1, 4));
  Serve("/list_3.html", "<h1>第3页</h1>" + CompanyLinks(21, 5));
  // Page 3 holds ids 21 to 25, so its last link is /com/25.html; two requests show that only pages
  // 1 and 3 were read.
  EXPECT_EQ(Check("/list_(PAGENUM).html"), "/com/25.html");
  EXPECT_EQ(server_.Requests().size(), 2U);
}

TEST_F(ListTemplateCheckTest, FailsOnMissingRepeatedOrThinPages) {
  Serve("/same_1.html", CompanyLinks(1, 10));
  Serve("/same_3.html", CompanyLinks(1, 10));
  Serve("/thin_1.html", CompanyLinks(1, 3));
  Serve("/thin_3.html", CompanyLinks(21, 10));
  Serve("/thinlater_1.html", CompanyLinks(1, 10));
  Serve("/thinlater_3.html", CompanyLinks(21, 3));
  // No /gone_3.html route is added, so page 3 of this pattern cannot be fetched.
  Serve("/gone_1.html", CompanyLinks(1, 10));
  // An empty page has no links at all, which fails like a thin one.
  Serve("/empty_1.html", "");
  Serve("/empty_3.html", CompanyLinks(21, 10));
  struct Case {
    const char* what;
    std::string pattern;
  };
  const Case cases[] = {
      {"page 3 repeats page 1", "/same_(PAGENUM).html"},
      {"3 links on page 1", "/thin_(PAGENUM).html"},
      {"3 links on page 3", "/thinlater_(PAGENUM).html"},
      {"no page 3", "/gone_(PAGENUM).html"},
      {"an empty page 1", "/empty_(PAGENUM).html"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check(c.pattern), std::nullopt) << c.what;
  }
  // Counted before the next check so it can show that a failing expression fetches nothing.
  const std::size_t requests = server_.Requests().size();
  // Dividing by zero fails while page 1's address is expanded, before any request is made.
  EXPECT_EQ(Check("/list_<(PAGENUM)/0>.html"), std::nullopt) << "an expression that fails";
  EXPECT_EQ(server_.Requests().size(), requests);
}

}  // namespace
}  // namespace qorvane::engines
