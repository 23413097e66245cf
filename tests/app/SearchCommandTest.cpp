// The headless search against the demo site on loopback: what it says it stored, and how it
// fails when the company store cannot be written.

#include <gtest/gtest.h>

#include <string>

#include "app/CliRun.h"
#include "support/DemoServer.h"
#include "support/StoreFixture.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::app {
namespace {

using test::CliRun;
using test::RunCli;

// The engine id these tests search. Only demo records of this engine count towards the expected
// totals.
constexpr int kEngine = 9001;

// server_ is declared before fixture_, so it exists when the constructor points the engines at its
// port.
class HeadlessSearch : public ::testing::Test {
 protected:
  HeadlessSearch() { server_.PointEnginesHere(fixture_.Stores()); }

  CliRun Search() { return RunCli(fixture_, {"search", "--engines", std::to_string(kEngine)}); }

  // Counts the demo site's records for kEngine at this server's port. The saved, new and
  // seen-again figures are all checked against this count.
  int ExpectedRecords() const {
    int count = 0;
    for (const auto& record : demo::ExpectedDemoRecords(server_.Port())) {
      count += record.engineId == kEngine ? 1 : 0;
    }
    return count;
  }

  test::DemoServer server_;
  test::StoreFixture fixture_;
};

// The first run finds every record new. Resetting the engine's zt, wcpage and PageIndex lets the
// same pages be searched again. The second run then counts them all as seen again, yet still says
// they were saved, and cominfo ends with exactly one row per record, not two.
TEST_F(HeadlessSearch, SaysPerEngineHowManyRecordsWereNewAndHowManySeenAgain) {
  const std::string n = std::to_string(ExpectedRecords());
  const CliRun first = Search();
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("Search ended: " + n + " records saved"), std::string::npos)
      << first.out;
  EXPECT_NE(first.out.find("engine 9001: " + n + " new, 0 seen again"), std::string::npos)
      << first.out;

  fixture_.Stores().ExecSQL(store::StoreId::Engine,
                            "update engine set zt=0, wcpage=0, PageIndex=0 where id=9001");
  const CliRun again = Search();
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("Search ended: " + n + " records saved"), std::string::npos)
      << again.out;
  EXPECT_NE(again.out.find("engine 9001: 0 new, " + n + " seen again"), std::string::npos)
      << again.out;
  EXPECT_EQ(fixture_.Stores().OpenCompanyQuery("select count(*) from cominfo").Int(0),
            ExpectedRecords());
}

TEST_F(HeadlessSearch, APageThatKeepsFailingIsListedAndFetchedAgainOnRequest) {
  // A company page of the engine, by its address on this server.
  std::string address;
  for (const auto& record : demo::ExpectedDemoRecords(server_.Port())) {
    if (record.engineId == kEngine) {
      address = record.company.notefrom;
      break;
    }
  }
  // The path is what follows the first '/' after the scheme and host. Break makes the server fail
  // that path with HTTP 500.
  const std::string path = address.substr(address.find('/', std::string("http://").size()));
  server_.Break(path);
  const CliRun first = Search();
  EXPECT_NE(first.status, 0);
  // The page is tried four times, as the server's request count confirms, before it is reported
  // and listed among the failures.
  EXPECT_NE(first.out.find("页面下载失败：" + address + "（HTTP 500，试了 4 次）"),
            std::string::npos)
      << first.out;
  EXPECT_NE(first.err.find("1 个页面下载失败"), std::string::npos) << first.err;
  EXPECT_EQ(server_.RequestsFor(path), 4U);
  const CliRun listed = RunCli(fixture_, {"failures"});
  EXPECT_NE(listed.out.find(address), std::string::npos) << listed.out;
  // Engine progress as "zt/wcpage". It must not change when only failed pages are fetched again.
  const auto progress = [this] {
    const store::Query engine =
        fixture_.Stores().OpenMainQuery("select zt, wcpage from engine where id=9001");
    return std::to_string(engine.Int("zt")) + "/" + std::to_string(engine.Int("wcpage"));
  };
  const std::string progressBefore = progress();

  // After Mend the retry stores the missing record, so cominfo reaches the full count. It then
  // empties the failure list, and a second retry has nothing to do.
  server_.Mend();
  const CliRun retried = RunCli(fixture_, {"search", "--retry-failed"});
  EXPECT_EQ(retried.status, 0) << retried.err;
  EXPECT_EQ(fixture_.Stores().OpenCompanyQuery("select count(*) from cominfo").Int(0),
            ExpectedRecords());
  EXPECT_EQ(progress(), progressBefore);
  EXPECT_NE(RunCli(fixture_, {"failures"}).out.find("没有下载失败的页面"), std::string::npos);
  const CliRun nothingLeft = RunCli(fixture_, {"search", "--retry-failed"});
  EXPECT_EQ(nothingLeft.status, 0);
  EXPECT_NE(nothingLeft.out.find("没有下载失败的页面"), std::string::npos) << nothingLeft.out;
}

// With the company store read-only the search fails. It reports how many records were lost and
// says zero were saved. wcpage stays 0, so the engine's progress does not move past pages whose
// records were not kept.
TEST_F(HeadlessSearch, FailsWhenTheCompanyStoreCannotBeWritten) {
  fixture_.SetReadOnly(store::StoreId::Company, true);
  const CliRun run = Search();
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("保存搜索结果失败："), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(std::to_string(ExpectedRecords()) + " records could not be saved"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("Search ended: 0 records saved"), std::string::npos) << run.out;
  EXPECT_EQ(fixture_.Stores().OpenMainQuery("select wcpage from engine where id=9001").Int(0), 0);
}

}  // namespace
}  // namespace qorvane::app
