// qorvane-cli check-engine against the demo site on loopback: its report, the drop report of a
// second check after the engine's templates stopped matching, and its refusals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDirLock.h"
#include "app/CliRun.h"
#include "support/DemoServer.h"
#include "support/StoreFixture.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::app {
namespace {

using test::CliRun;
using test::RunCli;

class EngineCheckCommand : public ::testing::Test {
 protected:
  // Both members are built before this body runs, server_ first by declaration order, so every
  // test starts with the fixture's stores already handed to the loopback server.
  EngineCheckCommand() { server_.PointEnginesHere(fixture_.Stores()); }

  CliRun Run(std::vector<std::string> args) {
    // Prepends the subcommand, so each test passes only what follows it; for example {"9001"} runs
    // check-engine 9001.
    args.insert(args.begin(), "check-engine");
    return RunCli(fixture_, std::move(args));
  }

  static bool Says(const CliRun& run, const std::string& line) {
    // The appended newline means the text must end a line of the report, so a shorter prefix of a
    // longer line does not count as said.
    return run.out.find(line + "\n") != std::string::npos;
  }

  test::DemoServer server_;
  test::StoreFixture fixture_;
};

TEST_F(EngineCheckCommand, ReportsThePagesAndFieldsAndNamesWhatDroppedSinceTheLastCheck) {
  // The first check has nothing earlier to compare with, so each field row ends in "-" and the
  // report closes with the first-check note.
  const CliRun first = Run({"9001"});
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string root = demo::DemoSiteRoot(server_.Port());
  EXPECT_TRUE(Says(first, "检查引擎 9001 演示企业名录·企业库")) << first.out;
  EXPECT_TRUE(Says(first, "列表页面 1：" + root + "/gb/list_1.htm  链接 3")) << first.out;
  EXPECT_TRUE(Says(first, "列表页面 2：" + root + "/gb/list_2.htm  链接 3")) << first.out;
  EXPECT_TRUE(Says(first, "页面数量：4（引擎设置）")) << first.out;
  EXPECT_TRUE(Says(first, "采样公司页面：6")) << first.out;
  EXPECT_TRUE(Says(first, "公司名称\t6\t6\t-")) << first.out;
  EXPECT_TRUE(Says(first, "电话\t6\t6\t-")) << first.out;
  EXPECT_TRUE(Says(first, "首次检查，没有上次的结果可比较")) << first.out;

  // The site's telephone and address moved where the templates do not look.
  fixture_.Stores().ExecSQL(store::StoreId::Engine,
                            "update engine set ComTel = 'Tel:(\\d+)', ComAddress = 'Addr:(.*?)<' "
                            "where id = 9001");
  // With one list page and two companies the sampled counts fall to 2, while the earlier 6/6 from
  // the first check is shown beside them.
  const CliRun second = Run({"9001", "--pages", "1", "--companies", "2"});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(Says(second, "列表页面 1：" + root + "/gb/list_1.htm  链接 3（上次 3）"))
      << second.out;
  EXPECT_TRUE(Says(second, "公司名称\t2\t2\t6/6")) << second.out;
  // The telephone template now finds 0 of 2 against 6/6 before, which is what marks the row as
  // dropped.
  EXPECT_TRUE(Says(second, "电话\t0\t2\t6/6\t下降")) << second.out;
  EXPECT_TRUE(Says(second, "下降的字段：电话、地址")) << second.out;
  EXPECT_NE(second.out.find("上次检查："), std::string::npos) << second.out;
  // Only the check's own row was written.
  EXPECT_EQ(fixture_.Stores()
                .OpenMainQuery("select wcpage || '/' || zt || '/' || resultcount from engine "
                               "where id = 9001")
                .Text(0),
            "0/0/0");
  // The two checks sampled eight company pages between them, yet the company store gained no rows.
  EXPECT_EQ(fixture_.Stores().OpenCompanyQuery("select count(*) from cominfo").Int(0), 0);
}

TEST_F(EngineCheckCommand, RefusesWrongArgumentsAndUnknownEnginesWithAReason) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string reason;
  };
  // A request the command cannot parse exits with 2; a well-formed one naming an engine that does
  // not exist exits with 1.
  const Case cases[] = {
      {{}, 2, "give the id of the engine to check"},
      {{"nine"}, 2, "not an engine id: nine"},
      {{"9001", "--pages", "0"}, 2, "--pages needs a number from 1 to 50"},
      {{"9001", "--companies"}, 2, "--companies needs a number from 1 to 500"},
      {{"9001", "--fast"}, 2, "unknown or incomplete option: --fast"},
      {{"9001", "9002"}, 2, "unknown or incomplete option: 9002"},
      {{"4242"}, 1, "no engine 4242"},
  };
  for (const Case& c : cases) {
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find("qorvane-cli check-engine: " + c.reason), std::string::npos) << run.err;
  }
  // Every refusal, the unknown engine 4242 included, happens before any page is fetched.
  EXPECT_EQ(server_.RequestCount(), 0U);
}

TEST_F(EngineCheckCommand, RefusesWhileAnotherProcessWritesTheAppDir) {
  // This test holds the AppDir lock for the whole run, so the CLI finds it taken and must refuse
  // before fetching anything.
  const AppDirLock held = AppDirLock::Acquire(fixture_.AppDir());
  ASSERT_EQ(held.Outcome(), LockOutcome::Held);
  const CliRun run = Run({"9001"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("another Qorvane process"), std::string::npos) << run.err;
  EXPECT_EQ(server_.RequestCount(), 0U);
}

}  // namespace
}  // namespace qorvane::app
