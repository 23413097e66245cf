// The headless wizard run as the real program over loopback: a listing of the demo site's
// company pages with four companies to a list page, so the check on pages 1 and 3 can pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/CliRun.h"
#include "base/Cp936.h"
#include "support/HttpServer.h"
#include "support/StoreFixture.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::app {
namespace {

using test::CliRun;
using test::HttpServer;
using test::RunCli;

constexpr int kDemoCardEngine = 9003;
constexpr int kPerPage = 4;

std::string DemoPageBody(const std::string& path) {
  for (const demo::DemoPage& page : demo::DemoSitePages()) {
    if (page.path == path) {
      return page.body;
    }
  }
  return {};
}

class HeadlessWizard : public ::testing::Test {
 protected:
  HeadlessWizard() {
    for (const demo::ExpectedRecord& record : demo::ExpectedDemoRecords(0)) {
      if (record.engineId == kDemoCardEngine) {
        companies_.push_back(record.company);
      }
    }
    for (std::size_t i = 0; i < companies_.size(); ++i) {
      const std::string demoPath = companies_[i].notefrom.substr(companies_[i].notefrom.find("/u8"));
      Serve("/com/" + std::to_string(100 + i) + ".htm", DemoPageBody(demoPath));
    }
    for (int page = 1; page <= 3; ++page) {
      Serve("/list_" + std::to_string(page) + ".htm", ListPage(page));
    }
  }

  // Page n lists the companies from (n - 1) * 4 on, starting over after the last.
  std::string ListPage(int page) const {
    std::string html = "<html><body><a href=\"/index.htm\">首页</a><ul>\r\n";
    for (int k = 0; k < kPerPage; ++k) {
      const std::size_t i = static_cast<std::size_t>((page - 1) * kPerPage + k) % companies_.size();
      html += "<li><a href=\"/com/" + std::to_string(100 + i) + ".htm\" target=\"_blank\">" +
              companies_[i].name + "</a></li>\r\n";
    }
    return html + "</ul><a href=\"list_" + std::to_string(page + 1) +
           ".htm\">下一页</a></body></html>";
  }

  // The site writes CP936.
  void Serve(const std::string& path, const std::string& text) {
    server_.Route(path, [body = text::Utf8ToCp936(text)](const HttpServer::Request&) {
      return HttpServer::Response(200, body);
    });
  }

  std::vector<harvest::Company> companies_;
  HttpServer server_;
  test::StoreFixture fixture_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

TEST_F(HeadlessWizard, PrintsTheLogThenTheTemplatesItFound) {
  const CliRun run = RunCli(fixture_, {"wizard", server_.Url("/list_1.htm")});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  const auto said = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(said("企业列表模板及企业页面模板验证成功!")) << run.out;
  EXPECT_TRUE(said("正在分析企业信息采集模板...")) << run.out;
  EXPECT_TRUE(said(R"(企业页面模板	/com/(\d+).htm)")) << run.out;
  EXPECT_TRUE(said("企业列表模板\t" + server_.Url("/list_(PAGENUM).htm"))) << run.out;
  EXPECT_TRUE(said(R"(电话	电话：</span>(\S+)</li)")) << run.out;
}

TEST_F(HeadlessWizard, SavedResultHarvestsNamesAndTelephonesOfTwoListPages) {
  const int category = demo::DemoCategory().id;
  const CliRun saved =
      RunCli(fixture_, {"wizard", server_.Url("/list_1.htm"), "--save", "--category",
                        std::to_string(category), "--name", "向导引擎", "--page-count", "2"});
  ASSERT_EQ(saved.status, 0) << saved.err << saved.out;
  const std::string id = Lines(saved.out).back();

  const CliRun search = RunCli(fixture_, {"search", "--engines", id});
  ASSERT_EQ(search.status, 0) << search.err;
  std::map<std::string, std::string> nameByTelephone;
  for (store::Query q = fixture_.Stores().OpenCompanyQuery("select tel, name from cominfo");
       !q.Eof(); q.Next()) {
    nameByTelephone.emplace(q.Text(0), q.Text(1));
  }
  ASSERT_EQ(nameByTelephone.size(), 2U * kPerPage);
  for (std::size_t i = 0; i < 2 * kPerPage; ++i) {
    const auto found = nameByTelephone.find(companies_[i].tel);
    ASSERT_NE(found, nameByTelephone.end()) << companies_[i].tel;
    // The card pages give the name no label: the words of company names find it at the start
    // of the introduction, which the name template reads on.
    EXPECT_TRUE(found->second.starts_with(companies_[i].name)) << found->second;
  }
}

TEST_F(HeadlessWizard, RefusesToSaveWhatDidNotGetThrough) {
  const int category = demo::DemoCategory().id;
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"no address", {"wizard", "--debug"}, 2, "give the address of a list page"},
      {"save without a name",
       {"wizard", server_.Url("/list_1.htm"), "--save", "--category", std::to_string(category)},
       2,
       "--save needs --category <id> and --name <text>"},
      {"a category without --save",
       {"wizard", server_.Url("/list_1.htm"), "--category", "1"},
       2,
       "--category, --kind, --name and --page-count go with --save"},
      {"no such category",
       {"wizard", server_.Url("/list_1.htm"), "--save", "--category", "987654", "--name", "x"},
       1,
       "no region category with id 987654"},
      {"a page that cannot be fetched",
       {"wizard", server_.Url("/missing.htm"), "--save", "--category", std::to_string(category),
        "--name", "x"},
       1,
       "the run did not get through; nothing saved"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(fixture_, c.args);
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.what << ": " << run.err;
  }
  EXPECT_EQ(fixture_.Stores().OpenMainQuery("select count(*) from engine where name='x'").Int(0),
            0);
}

}  // namespace
}  // namespace qorvane::app
