// qorvane-cli failures: the pages searches gave up on, all or one engine's, read beside a
// running writer without changing the stores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDirLock.h"
#include "app/CliRun.h"
#include "base/Strings.h"
#include "store/FailedPages.h"
#include "support/StoreDump.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

using test::CliRun;
using test::RunCli;

class FailuresCommand : public ::testing::Test {
 protected:
  // Builds a FailedPage with tries fixed at 4 and writes it directly through
  // store::RecordFailedPage, so the tests get failure rows without running a search; that fixed 4
  // is the third column of every expected line.
  void Record(int engineId, const std::string& address, store::FailedPageKind kind, int status,
              const std::string& error, const std::string& failedAt) {
    store::FailedPage page;
    page.engineId = engineId;
    page.address = address;
    page.kind = kind;
    page.status = status;
    page.error = error;
    page.tries = 4;
    page.failedAt = failedAt;
    store::RecordFailedPage(fixture_.Stores(), page);
  }

  void RecordThree() {
    // The pages are recorded out of order: engine 9002 comes first, and engine 9001's 11:00 page
    // comes before its 09:00 page. The expected output is ordered by engine and then by time,
    // which shows the command sorts rather than listing in insertion order.
    Record(9002, "http://b.example/c/7.html", store::FailedPageKind::Company, 503, "",
           "2026-03-01 10:00:00");
    // This address holds a real tab and non-ASCII text. The expected line prints the tab as
    // backslash-t, so each line keeps exactly six tab-separated columns. With status 0 the error
    // text fills the fourth column; pages with an empty error show "HTTP <status>" there instead.
    Record(9001, "http://a.example/list?p=3&k=机械\tx", store::FailedPageKind::List, 0,
           "Connection timed out after 20000 milliseconds", "2026-03-01 11:00:00");
    Record(9001, "http://a.example/c/1.html", store::FailedPageKind::Company, 429, "",
           "2026-03-01 09:00:00");
  }

  test::StoreFixture fixture_;
};

TEST_F(FailuresCommand, PrintsOneLineAPageThenHowManyFailed) {
  RecordThree();
  const CliRun run = RunCli(fixture_, {"failures"});
  ASSERT_EQ(run.status, 0) << run.err;
  // One line per page (engine, kind label, tries, error or HTTP status, time, address), then a
  // closing line with the count of pages, 3 here.
  EXPECT_EQ(test::OutputLines(run.out),
            (std::vector<std::string>{
                "9001\t公司页面\t4\tHTTP 429\t2026-03-01 09:00:00\thttp://a.example/c/1.html",
                "9001\t列表页面\t4\tConnection timed out after 20000 milliseconds\t"
                "2026-03-01 11:00:00\thttp://a.example/list?p=3&k=机械\\tx",
                "9002\t公司页面\t4\tHTTP 503\t2026-03-01 10:00:00\thttp://b.example/c/7.html",
                "3 个页面下载失败",
            }));
  EXPECT_EQ(run.err, "");
}

TEST_F(FailuresCommand, AnEngineListsItsOwnPagesAndNoneSaysSo) {
  RecordThree();
  // The lines count includes the closing line. Engine 9002 has one page, so it gets 2 lines; 9001
  // has two pages, so 3 lines; 9003 has none, so it prints only the line saying there are no
  // failed pages.
  const struct {
    std::vector<std::string> args;
    std::size_t lines;
    std::string last;
  } cases[] = {
      {{"failures", "--engine", "9002"}, 2, "1 个页面下载失败"},
      {{"failures", "--engine", "9001"}, 3, "2 个页面下载失败"},
      {{"failures", "--engine", "9003"}, 1, "没有下载失败的页面"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(fixture_, c.args);
    ASSERT_EQ(run.status, 0) << text::Join(c.args, " ") << run.err;
    const std::vector<std::string> lines = test::OutputLines(run.out);
    ASSERT_EQ(lines.size(), c.lines) << text::Join(c.args, " ");
    EXPECT_EQ(lines.back(), c.last) << text::Join(c.args, " ");
    // Every line except the closing one must start with the id given after --engine (c.args[2])
    // and a tab, so no other engine's page appears.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      EXPECT_TRUE(lines[i].starts_with(c.args[2] + "\t")) << lines[i];
    }
  }
}

TEST_F(FailuresCommand, RefusesBadArgumentsAndUnknownEngines) {
  // No pages are recorded here. Malformed calls exit with 2: a missing value, a non-number, a
  // number too large, a repeated --engine, an unknown option, or a bare id. A well-formed id that
  // names no engine exits with 1. Every case names the command on stderr and prints nothing on
  // stdout.
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"failures", "--engine"}, 2},
      {{"failures", "--engine", "x"}, 2},
      {{"failures", "--engine", "99999999999"}, 2},
      {{"failures", "--engine", "9001", "--engine", "9002"}, 2},
      {{"failures", "--all"}, 2},
      {{"failures", "9001"}, 2},
      {{"failures", "--engine", "424242"}, 1},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(fixture_, c.args);
    EXPECT_EQ(run.status, c.status) << text::Join(c.args, " ");
    EXPECT_NE(run.err.find("qorvane-cli failures: "), std::string::npos) << text::Join(c.args, " ");
    EXPECT_TRUE(run.out.empty()) << text::Join(c.args, " ");
  }
  // The message for an unknown engine must also name the id it was given.
  EXPECT_NE(RunCli(fixture_, {"failures", "--engine", "424242"}).err.find("no engine 424242"),
            std::string::npos);
}

TEST_F(FailuresCommand, RunsBesideTheWriterOnStoresThatCannotBeWrittenAndChangesNothing) {
  RecordThree();
  // Byte dumps of both stores are taken before the lock is held, so the check at the end covers
  // everything the command might have written.
  const std::string engineBefore = test::DumpStore(fixture_.Stores().Db(store::StoreId::Engine));
  const std::string companyBefore = test::DumpStore(fixture_.Stores().Db(store::StoreId::Company));
  // Holding the AppDir lock here, as a running writer would, shows the command does not need that
  // lock.
  const AppDirLock held = AppDirLock::Acquire(fixture_.AppDir());
  ASSERT_EQ(held.Outcome(), LockOutcome::Held);
  // Both stores are read-only, so any write the command attempted would fail. It must still exit
  // with 0 and print engine 9001's two pages plus the closing line.
  fixture_.SetReadOnly(store::StoreId::Engine, true);
  fixture_.SetReadOnly(store::StoreId::Company, true);
  const CliRun run = RunCli(fixture_, {"failures", "--engine", "9001"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(test::OutputLines(run.out).size(), 3U);
  fixture_.SetReadOnly(store::StoreId::Engine, false);
  fixture_.SetReadOnly(store::StoreId::Company, false);
  // The stores are made writable again before they are dumped; equal dumps show the command
  // changed nothing.
  EXPECT_EQ(test::DumpStore(fixture_.Stores().Db(store::StoreId::Engine)), engineBefore);
  EXPECT_EQ(test::DumpStore(fixture_.Stores().Db(store::StoreId::Company)), companyBefore);
}

TEST_F(FailuresCommand, AStoreNotYetStartedByThisVersionHasNoFailedPages) {
  // The company store is rebuilt from an older schema dump that has no failedpage table.
  fixture_.Remake(store::StoreId::Company, {test::TestDataFile("stores/cominfo-3.4.sql")});
  const CliRun run = RunCli(fixture_, {"failures"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "没有下载失败的页面\n");
  EXPECT_FALSE(fixture_.Stores().TableExists(store::StoreId::Company, "failedpage"));
}

}  // namespace
}  // namespace qorvane::app
