// The headless wizard run as the real program over loopback, on a listing of the demo site's
// company pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/CliRun.h"
#include "store/Engine.h"
#include "support/DemoServer.h"
#include "support/StoreFixture.h"
#include "support/WideDemoListing.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::app {
namespace {

using test::CliRun;
using test::RunCli;

// Companies on each list page; the saved engine is run over two pages, so 2 * kPerPage records are
// expected.
constexpr std::size_t kPerPage = test::WideDemoListing::kPerPage;

// site_ is declared before fixture_, so it is constructed first and destroyed last.
class HeadlessWizard : public ::testing::Test {
 protected:
  const std::vector<harvest::Company>& Companies() const { return site_.Companies(); }

  test::WideDemoListing site_;
  test::StoreFixture fixture_;
};

// Output is matched line by line and exactly, so each template line must be a label, a tab and the
// template with nothing after it.
TEST_F(HeadlessWizard, PrintsTheLogThenTheTemplatesItFound) {
  const CliRun run = RunCli(fixture_, {"wizard", site_.ListPageUrl(1)});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = test::OutputLines(run.out);
  // True only when some output line equals the argument in full.
  const auto said = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(said("企业列表模板及企业页面模板验证成功!")) << run.out;
  EXPECT_TRUE(said("正在分析企业信息采集模板...")) << run.out;
  // The raw string holds a literal tab between the label and the template.
  EXPECT_TRUE(said(R"(企业页面模板	/com/(\d+).htm)")) << run.out;
  EXPECT_TRUE(said("企业列表模板\t" + site_.Url("/list_(PAGENUM).htm"))) << run.out;
  EXPECT_TRUE(said(R"(电话	电话：</span>(\S+)</li)")) << run.out;
}

TEST_F(HeadlessWizard, SavedResultHarvestsNamesAndTelephonesOfTwoListPages) {
  const int category = demo::DemoCategory().id;
  const CliRun saved =
      RunCli(fixture_, {"wizard", site_.ListPageUrl(1), "--save", "--category",
                        std::to_string(category), "--name", "向导引擎", "--page-count", "2"});
  ASSERT_EQ(saved.status, 0) << saved.err << saved.out;
  // The last line of a saved run is the new engine's id, which the search then runs on its own.
  const std::string id = test::OutputLines(saved.out).back();

  const CliRun search = RunCli(fixture_, {"search", "--engines", id});
  ASSERT_EQ(search.status, 0) << search.err;
  // Keyed by telephone, so duplicate telephones would collapse; the size check therefore also
  // needs distinct numbers.
  std::map<std::string, std::string> nameByTelephone;
  for (store::Query q = fixture_.Stores().OpenCompanyQuery("select tel, name from cominfo");
       !q.Eof(); q.Next()) {
    nameByTelephone.emplace(q.Text(0), q.Text(1));
  }
  ASSERT_EQ(nameByTelephone.size(), 2U * kPerPage);
  for (std::size_t i = 0; i < 2 * kPerPage; ++i) {
    // Companies() lists the demo companies in listing order, so the first 2 * kPerPage are those
    // of pages 1 and 2.
    const auto found = nameByTelephone.find(Companies()[i].tel);
    ASSERT_NE(found, nameByTelephone.end()) << Companies()[i].tel;
    // The card pages give the name no label: the words of company names find it at the start
    // of the introduction, which the name template reads on.
    EXPECT_TRUE(found->second.starts_with(Companies()[i].name)) << found->second;
  }
}

// The demo's UTF-8 directory as the user meets it: the wizard reads it as UTF-8, and the engine
// it saves, "自动", reads each page by what the page says and finds every telephone of two list
// pages.
TEST_F(HeadlessWizard, TheDemoUtf8ListingGivesAnAutomaticEngineThatFindsEveryTelephone) {
  const test::DemoServer demo;
  // root is the demo server's address; only records under root + "/u8/" belong to the UTF-8
  // listing.
  const std::string root = demo::DemoSiteRoot(demo.Port());
  const CliRun saved = RunCli(fixture_, {"wizard", root + "/u8/list_1.htm", "--save", "--category",
                                         std::to_string(demo::DemoCategory().id), "--name",
                                         "向导黄页", "--page-count", "2"});
  ASSERT_EQ(saved.status, 0) << saved.err << saved.out;
  // The log must name UTF-8 as the site encoding and give the server's Content-Type charset as its
  // reason.
  EXPECT_NE(saved.out.find("网站编码：UTF-8（服务器的Content-Type声明charset=utf-8）"),
            std::string::npos)
      << saved.out;
  const std::string id = test::OutputLines(saved.out).back();
  // The bm column holds the engine's encoding, and a wizard run on this listing saves it as
  // automatic.
  EXPECT_EQ(fixture_.Stores().OpenMainQuery("select bm from engine where id=" + id).Int(0),
            store::kEncodingAuto);

  ASSERT_EQ(RunCli(fixture_, {"search", "--engines", id}).status, 0);
  std::vector<std::string> expected;
  for (const demo::ExpectedRecord& record : demo::ExpectedDemoRecords(demo.Port())) {
    if (record.company.notefrom.starts_with(root + "/u8/")) {
      // Only the telephones are compared, because the test checks that every telephone is found,
      // not the other fields.
      expected.push_back(record.company.tel);
    }
  }
  expected.resize(expected.size() * 2 / 3);  // the first two of three list pages
  std::vector<std::string> found;
  for (store::Query q = fixture_.Stores().OpenCompanyQuery("select tel from cominfo"); !q.Eof();
       q.Next()) {
    found.push_back(q.Text(0));
  }
  // Sorting both sides makes the comparison independent of row order and record order.
  std::ranges::sort(expected);
  std::ranges::sort(found);
  EXPECT_EQ(found, expected);
}

// Usage errors exit 2 and failures during the run exit 1. The last count shows that no case saved
// an engine named "x", including the one whose page could not be fetched.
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
       {"wizard", site_.ListPageUrl(1), "--save", "--category", std::to_string(category)},
       2,
       "--save needs --category <id> and --name <text>"},
      {"a category without --save",
       {"wizard", site_.ListPageUrl(1), "--category", "1"},
       2,
       "--category, --kind, --name and --page-count go with --save"},
      {"no such category",
       {"wizard", site_.ListPageUrl(1), "--save", "--category", "987654", "--name", "x"},
       1,
       "no region category with id 987654"},
      {"a page that cannot be fetched",
       {"wizard", site_.Url("/missing.htm"), "--save", "--category", std::to_string(category),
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
