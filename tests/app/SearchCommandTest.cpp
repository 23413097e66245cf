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

constexpr int kEngine = 9001;

class HeadlessSearch : public ::testing::Test {
 protected:
  HeadlessSearch() { server_.PointEnginesHere(fixture_.Stores()); }

  CliRun Search() { return RunCli(fixture_, {"search", "--engines", std::to_string(kEngine)}); }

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
