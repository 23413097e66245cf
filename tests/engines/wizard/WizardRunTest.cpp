/*
 * Runs the whole wizard, RunWizard, against a local server holding two CP936 list pages and two
 * company pages. From page 1 it finds the list template, then derives field templates for the row
 * keywords from the company pages and appends them to those already in the results. Each progress
 * line goes to the log callback, and a run stopped before its first download returns false.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "base/Cp936.h"
#include "engines/wizard/WizardRun.h"
#include "support/HttpServer.h"

namespace qorvane::engines {
namespace {

using test::HttpServer;

// Four company links with ids firstId to firstId+3 and a next-page link to list_2.html;
// ListPage(21) ends at /com/24.html.
std::string ListPage(int firstId) {
  std::string page = "<html><body><ul>";
  for (int id = firstId; id < firstId + 4; ++id) {
    page += "<li><a href=\"/com/" + std::to_string(id) + ".html\">长沙第" + std::to_string(id) +
            "有限公司</a></li>\r\n";
  }
  return page + "</ul><a href=\"list_2.html\">下一页</a></body></html>";
}

std::string CompanyPage(const std::string& telephone) {
  return "<html><body><p>简介</p><ul><li>电话：" + telephone + "</li></ul></body></html>";
}

class WizardRunTest : public ::testing::Test {
 protected:
  WizardRunTest() {
    options_.timeoutSeconds = 5;
    settings_.list.companyNameWords = {"有限公司"};
    settings_.rowKeywords = {"公司名称", "电话"};
    // Page 2 is not served: the derived pattern is list_(PAGENUM).html and only pages 1 and 3 are
    // read, and /com/24.html is the last company link of page 3.
    Serve("/gs/list_1.html", ListPage(1));
    Serve("/gs/list_3.html", ListPage(21));
    Serve("/com/1.html", CompanyPage("0731-1111"));
    Serve("/com/24.html", CompanyPage("0731-2424"));
  }

  void Serve(const std::string& path, const std::string& text) {
    server_.Route(path, [body = text::Utf8ToCp936(text)](const HttpServer::Request&) {
      return HttpServer::Response(200, body);
    });
  }

  // The asking callback always answers empty, and each log line is kept in log_.
  bool Run(const std::atomic<bool>& stop) {
    return RunWizard(
        server_.Url("/gs/list_1.html"), settings_, LivePageFetch(options_),
        [] { return std::string(); }, [this](const std::string& line) { log_.push_back(line); },
        stop, results_);
  }

  HttpServer server_;
  harvest::FetchOptions options_;
  WizardSettings settings_;
  WizardResults results_;
  std::vector<std::string> log_;
};

TEST_F(WizardRunTest, GoesOnFromTheListPageToTheFieldTemplatesKeepingEarlierOnes) {
  // An earlier template must survive, with the new phone template appended after it.
  results_.fieldTemplates = {"earlier name template"};
  const std::atomic<bool> stop{false};
  ASSERT_TRUE(Run(stop));
  EXPECT_EQ(results_.findings.listTemplate, R"(/com/(\d+).html)");
  // The phone template sits between the row's label and the closing </li.
  EXPECT_EQ(results_.fieldTemplates,
            (std::vector<std::string>{"earlier name template", R"(电话：(\S+)</li)"}));
  EXPECT_EQ(log_.back(), "模板匹配完成!");
}

TEST_F(WizardRunTest, AStoppedRunFetchesNothingAndDerivesNothing) {
  const std::atomic<bool> stop{true};
  // With stop set beforehand, the run makes no request and its last log line is the download
  // error.
  EXPECT_FALSE(Run(stop));
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_TRUE(results_.fieldTemplates.empty());
  EXPECT_EQ(log_.back(), "下载页面失败，请检查您输入的网址或网络连接");
}

}  // namespace
}  // namespace qorvane::engines
