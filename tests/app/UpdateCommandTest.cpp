// qorvane-cli update against a loopback update server: what it prints, what it writes, and
// its status when no update is due or the server cannot be reached.

#include <gtest/gtest.h>

#include "app/CliRun.h"
#include "store/Cipher.h"
#include "store/InstallConfig.h"
#include "store/UpdateIni.h"
#include "support/StoreDump.h"
#include "support/StoreFixture.h"
#include "support/UpdateSite.h"

namespace qorvane::app {
namespace {

using test::RunCli;

// The site describes one changed engine, 31, through its version page, update list and a single
// engine file. Its ComName field is enciphered with the default install config's engine field key.
class UpdateCommand : public ::testing::Test {
 protected:
  UpdateCommand() {
    site_.SetVersionPage(test::VersionPage("2005-1-1", "2026-1-1 08:00"));
    site_.SetUpdateList("[31.xml]\r\nLastUpdate=2026-1-1 08:00\r\n");
    site_.SetEngineFile(
        "31", test::EngineRecordsetXml(
                  {{"name", "更新的引擎"},
                   {"ComName",
                    store::EncipherField("<h1>(.*?)</h1>", store::InstallConfig{}.engineFieldKey)},
                   {"engineid", "31"}}));
  }

  // Returns the count as text, so callers compare it with "1".
  std::string EnginesNamed(const std::string& name) {
    return fixture_.Stores()
        .OpenMainQuery("select count(*) from engine where name=?", {name})
        .Text(0);
  }

  test::StoreFixture fixture_;
  test::UpdateSite site_;
};

// The first run prints its progress and summary. The second run, within the check interval, sends
// nothing, so the request count stays the same. A forced run updates again, yet the name count
// stays 1, so re-taking an engine replaces its row instead of adding one.
TEST_F(UpdateCommand, ChecksAndUpdatesTheChangedEngines) {
  const test::CliRun run = RunCli(fixture_, {"update", "--server", site_.Address()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("检测到有更新引擎信息，正在自动更新\n正在自动更新，已完成50%\n"
                         "引擎数据自动更新完成\n    引擎数据自动更新完成，共更新了 1 个引擎\n"
                         "1 engine(s) updated, 0 of them failed\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(EnginesNamed("更新的引擎"), "1");

  // Within 13 hours nothing is asked, unless forced; forced, every engine of the list is
  // taken again.
  const std::size_t requests = site_.RequestedPaths().size();
  const test::CliRun again = RunCli(fixture_, {"update", "--server", site_.Address()});
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.out.find("no check due"), std::string::npos) << again.out;
  // An unchanged count of requested paths shows that the unforced run never contacted the site.
  EXPECT_EQ(site_.RequestedPaths().size(), requests);
  const test::CliRun forced = RunCli(fixture_, {"update", "--force", "--server", site_.Address()});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_NE(forced.out.find("1 engine(s) updated"), std::string::npos) << forced.out;
  // Still exactly one row after the forced run, so the second update did not duplicate the engine.
  EXPECT_EQ(EnginesNamed("更新的引擎"), "1");
}

TEST_F(UpdateCommand, FailsWhenTheServerCannotBeReachedAndRefusesBadArguments) {
  // Dumping the engine store first lets the last check show that neither the failed run nor the
  // refused ones changed it.
  const std::string engines = test::DumpStore(fixture_.Stores().Db(store::StoreId::Engine));
  const test::CliRun unreachable = RunCli(fixture_, {"update", "--server", "http://127.0.0.1:1/"});
  EXPECT_EQ(unreachable.status, 1);
  EXPECT_NE(unreachable.err.find("could not be reached"), std::string::npos) << unreachable.err;

  // A missing value, an unknown option and a non-http address are each usage errors with status 2.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"update", "--server"},
                                               {"update", "--now"},
                                               {"update", "--server", "file:///etc/passwd"}}) {
    EXPECT_EQ(RunCli(fixture_, args).status, 2) << args.back();
  }
  EXPECT_EQ(test::DumpStore(fixture_.Stores().Db(store::StoreId::Engine)), engines);
}

}  // namespace
}  // namespace qorvane::app
