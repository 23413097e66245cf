/*
 * Checks RunListAnalysis against a local HttpServer that serves a small directory site: list pages
 * of four company links with a next-page link, and company pages. The analysis downloads the list
 * page and reports its encoding. It then derives the company-page template and the pager pattern,
 * checks both by reading list page 3, and returns two company pages. Templates and links go into
 * findings_, and progress lines go through the log callback into log_. Pages are served as CP936
 * with no charset unless ServeUtf8 is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Cp936.h"
#include "engines/wizard/ListAnalysis.h"
#include "support/HttpServer.h"

namespace qorvane::engines {
namespace {

using test::HttpServer;

// Links go to /com/firstId through /com/firstId+3, so ListPage(21, …) links 21 to 24. Each name
// starts inside a <b>, a tag the settings pass over.
std::string ListPage(int firstId, const std::string& pager) {
  std::string page = "<html><body><a href=\"/index.html\">首页</a><ul>";
  for (int id = firstId; id < firstId + 4; ++id) {
    page += "<li><a href=\"/com/" + std::to_string(id) + ".html\" target=\"_blank\"><b>长沙</b>第" +
            std::to_string(id) + "有限公司</a></li>\r\n";
  }
  return page + "</ul>" + pager + "</body></html>";
}

class ListAnalysisTest : public ::testing::Test {
 protected:
  // Only list pages 1 and 3 are served, so checking the pager means building page 3 from the
  // pattern. Companies 1 and 24 are the first link on page 1 and the last on page 3, and they are
  // the pair the analysis fetches.
  ListAnalysisTest() {
    options_.timeoutSeconds = 5;
    settings_.linkTagsPassedOver = {"b", "font"};
    settings_.companyNameWords = {"有限公司"};
    Serve("/gs/list_1.html", ListPage(1, "<a href=\"list_2.html\">下一页</a>"));
    Serve("/gs/list_3.html", ListPage(21, "<a href=\"list_4.html\">下一页</a>"));
    Serve("/com/1.html", "<h1>长沙第1有限公司</h1>");
    Serve("/com/24.html", "<h1>长沙第24有限公司</h1>");
  }

  // The site writes CP936 and says nothing about it.
  void Serve(const std::string& path, const std::string& text) {
    // The text is converted to CP936 once, when the route is set, and the lambda keeps its own
    // copy of the bytes.
    server_.Route(path, [body = text::Utf8ToCp936(text)](const HttpServer::Request&) {
      return HttpServer::Response(200, body);
    });
  }

  void ServeUtf8(const std::string& path, const std::string& text) {
    server_.Route(path, [text](const HttpServer::Request&) {
      return HttpServer::Response(200, text, "Content-Type: text/html; charset=UTF-8\r\n");
    });
  }

  // `typed` stands in for what the user would enter when asked, and it is empty by default.
  std::optional<CompanyPagePair> Run(const std::string& path, const std::string& typed = {}) {
    log_.clear();
    return RunListAnalysis(
        server_.Url(path), settings_, LivePageFetch(options_), [typed] { return typed; },
        [this](const std::string& line) { log_.push_back(line); }, findings_);
  }

  HttpServer server_;
  harvest::FetchOptions options_;
  ListAnalysisSettings settings_;
  ListAnalysisFindings findings_;
  std::vector<std::string> log_;
};

TEST_F(ListAnalysisTest, FindsAndChecksBothTemplatesAndFetchesTwoCompanyPages) {
  const std::optional<CompanyPagePair> pages = Run("/gs/list_1.html");
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->pageA, "<h1>长沙第1有限公司</h1>");
  EXPECT_EQ(pages->pageB, "<h1>长沙第24有限公司</h1>");
  EXPECT_EQ(findings_.listTemplate, R"(/com/(\d+).html)");
  EXPECT_EQ(findings_.pagePattern, server_.Url("/gs/list_(PAGENUM).html"));
  EXPECT_EQ(findings_.companyLinkA, "/com/1.html");
  EXPECT_EQ(findings_.companyLinkB, "/com/24.html");
  EXPECT_EQ(findings_.allTargets.front(), "/index.html");
  const std::vector<std::string> expected{
      "正在下载页面...",
      "下载页面完成!",
      "网站编码：GBK（网页没有编码声明，其内容不是有效的UTF-8）",
      "正在分析分类页面,请稍候...!",
      "分析页面分析完成!",
      "正在分析企业页面模板,请稍候...",
      R"(企业页面模板分析成功:/com/(\d+).html)",
      "正在分析企业列表模板,请稍候...",
      "企业列表模板分析成功:" + server_.Url("/gs/list_(PAGENUM).html"),
      "正在验证企业列表模板及企业页面模板,请稍候...",
      "企业列表模板及企业页面模板验证成功!",
      "正在分析企业信息采集模板...",
  };
  EXPECT_EQ(log_, expected);
}

// The findings are preset before each run, so the case shows which fields the failing step
// overwrote. An empty download touches neither field. Missing company links replace the template
// only. Later failures replace both.
TEST_F(ListAnalysisTest, EndsAtTheFirstStepThatFindsNothingKeepingLaterResults) {
  Serve("/empty.html", "");
  Serve("/nocompanies.html", "<a href=\"/a.html\">关于我们</a><a href=\"/b.html\">联系我们</a>");
  Serve("/nopager/list_1.html", ListPage(1, ""));
  Serve("/same/list_1.html", ListPage(1, "<a href=\"list_2.html\">下一页</a>"));
  Serve("/same/list_3.html", ListPage(1, "<a href=\"list_2.html\">下一页</a>"));
  struct Case {
    const char* what;
    std::string path;
    std::string lastLine;
    bool templateKept;
    bool patternKept;
  };
  const Case cases[] = {
      {"no page", "/empty.html", "下载页面失败，请检查您输入的网址或网络连接", true, true},
      {"no company links", "/nocompanies.html", "企业页面模板分析失败!", false, true},
      {"no next page, none typed", "/nopager/list_1.html", "企业列表模板分析失败!", false, false},
      {"page 3 repeats page 1", "/same/list_1.html", "企业列表模板及企业页面模板验证失败", false,
       false},
  };
  for (const Case& c : cases) {
    findings_.listTemplate = "earlier template";
    findings_.pagePattern = "earlier pattern";
    EXPECT_FALSE(Run(c.path)) << c.what;
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_.back(), c.lastLine) << c.what;
    EXPECT_EQ(findings_.listTemplate == "earlier template", c.templateKept) << c.what;
    EXPECT_EQ(findings_.pagePattern == "earlier pattern", c.patternKept) << c.what;
  }
}

// When refererSupport is off, an empty first download is retried by the socket route, giving 2
// requests. When it is on, the socket route is used from the start, so one more request brings the
// total to 3 and the retry line never appears.
TEST_F(ListAnalysisTest, TriesTheSocketRequestOnlyWhenTheLibraryGaveNothing) {
  Serve("/empty.html", "");
  Run("/empty.html");
  EXPECT_EQ(log_[1], "inet方式下载页面失败，尝试socket方式下载...");
  EXPECT_EQ(server_.Requests().size(), 2U);

  settings_.refererSupport = true;
  Run("/empty.html");
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "inet方式下载页面失败，尝试socket方式下载..."), 0);
  EXPECT_EQ(server_.Requests().size(), 3U);
}

// Both routes must honour the charset header, set bm to 1 and log the UTF-8 line, whichever way
// the pages are fetched.
TEST_F(ListAnalysisTest, ReadsEveryPageOfAUtf8SiteAsUtf8ThroughEitherRoute) {
  ServeUtf8("/u8/list_1.html", ListPage(1, "<a href=\"list_2.html\">下一页</a>"));
  ServeUtf8("/u8/list_3.html", ListPage(21, "<a href=\"list_4.html\">下一页</a>"));
  ServeUtf8("/com/1.html", "<h1>长沙第1有限公司（喆）</h1>");
  for (const bool socketRoute : {false, true}) {
    settings_.refererSupport = socketRoute;
    const std::optional<CompanyPagePair> pages = Run("/u8/list_1.html");
    ASSERT_TRUE(pages) << socketRoute;
    EXPECT_EQ(pages->pageA, "<h1>长沙第1有限公司（喆）</h1>");
    EXPECT_EQ(findings_.bm, 1);
    EXPECT_EQ(log_[2], "网站编码：UTF-8（服务器的Content-Type声明charset=utf-8）");
  }
}

// Debug lines read "text,link,tag": the text, the link it belongs to or nothing, and the tag the
// text follows, such as /b after a <b> closes.
TEST_F(ListAnalysisTest, LogsEveryTextWithItsLinkInDebugMode) {
  settings_.debugMode = true;
  Run("/gs/list_1.html");
  EXPECT_NE(std::find(log_.begin(), log_.end(), "首页,/index.html,a"), log_.end());
  EXPECT_NE(std::find(log_.begin(), log_.end(), "第1有限公司,,/b"), log_.end());
}

}  // namespace
}  // namespace qorvane::engines
