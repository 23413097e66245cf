// qorvane-cli clear, reset and compact on a real AppDir: what each removes and restarts, what
// it prints, and how bad input is refused with nothing changed.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/CliRun.h"
#include "support/StoreDump.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

using store::StoreId;
using test::CliRun;
using test::RunCli;

// The shipped engines of region 900 (9005 a keyword engine) and engine 9100 of region 1 and
// industry 1400 have all searched (finished, 4 of 9 pages) and hold 3 records each.
class SearchedAppDir {
 public:
  SearchedAppDir() {
    stores().Exec(StoreId::Engine,
                  "insert into engine(id, name, bz, dq, hy) values(9100, '机床网', 0, 1, 1400)",
                  {});
    // The update has no where clause, so every engine row, shipped ones included, starts finished
    // with 4 of 9 pages done. Waiting() can therefore list only the engines a command set back.
    stores().Exec(StoreId::Engine, "update engine set zt=3, resultcount=3, wcpage=4, pagecount=9",
                  {});
    for (const int engine : kEngines) {
      for (int i = 0; i < 3; ++i) {
        stores().Exec(StoreId::Company,
                      "insert into cominfo(name, notefrom, engineid) values(?, 'http://a/', ?)",
                      {"公司" + std::to_string(i), std::int64_t{engine}});
      }
    }
  }

  store::Stores& stores() { return fixture_.Stores(); }
  // The engines of kEngines that still hold their records, e.g. "9001 9100".
  std::string WithRecords() {
    return Listed("select distinct engineid from cominfo order by engineid", StoreId::Company);
  }
  // The engines set back to waiting.
  std::string Waiting() {
    // An engine counts as waiting only when its state, pages done and result count are all zero.
    return Listed("select id from engine where zt=0 and wcpage=0 and resultcount=0 order by id",
                  StoreId::Engine);
  }
  std::string Listed(const std::string& sql, StoreId store) {
    // Joins the first column of every row with single spaces; no rows gives "".
    std::string ids;
    for (store::Query query = stores().OpenQuery(store, sql); !query.Eof(); query.Next()) {
      ids += (ids.empty() ? "" : " ") + query.Text(0);
    }
    return ids;
  }
  std::string Dump() {
    // Both stores are dumped together, so one comparison covers every change.
    return test::DumpStore(stores().Db(StoreId::Engine)) +
           test::DumpStore(stores().Db(StoreId::Company));
  }

  static constexpr int kEngines[] = {9001, 9002, 9005, 9100};
  test::StoreFixture fixture_;
};

TEST(MaintenanceCommands, ClearAndResetRemoveTheRecordsAndRestartTheEnginesTheyName) {
  const struct {
    std::vector<std::string> args;
    const char* printed;
    const char* withRecords;
    const char* waiting;
  } cases[] = {
      {{"clear", "--engine", "9002"},
       "cleared engine 9002: 3 record(s) removed, 1 engine(s) reset to waiting\n",
       "9001 9005 9100",
       "9002"},
      // The keyword engine filed under the region loses its records, but the region's list
      // does not show it, so its search stays as it was.
      {{"reset", "--category", "900"},
       "reset region 900: 9 record(s) removed, 5 engine(s) reset to waiting\n",
       "9100",
       "9001 9002 9003 9004 9006"},
      {{"reset", "--category", "1400", "--kind", "industry"},
       "reset industry 1400: 3 record(s) removed, 1 engine(s) reset to waiting\n",
       "9001 9002 9005",
       "9100"},
      {{"reset", "--keyword-engines"},
       "reset the keyword engines: 3 record(s) removed, 1 engine(s) reset to waiting\n",
       "9001 9002 9100",
       "9005"},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh SearchedAppDir, so no case sees another's removals.
    SearchedAppDir appDir;
    const CliRun run = RunCli(appDir.fixture_, c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.printed);
    appDir.fixture_.Connect();
    EXPECT_EQ(appDir.WithRecords(), c.withRecords) << c.printed;
    EXPECT_EQ(appDir.Waiting(), c.waiting) << c.printed;
  }
}

TEST(MaintenanceCommands, CompactPrintsTheSizesAndKeepsTheRecords) {
  SearchedAppDir appDir;
  store::Stores& stores = appDir.stores();
  // Each of engine 9001's three records gets 200000 bytes, about 600000 in all, then every value
  // is cleared again. The freed pages stay in the file until the store is compacted.
  stores.Exec(StoreId::Company, "update cominfo set jj=? where engineid=9001",
              {std::string(200000, 'x')});
  stores.Exec(StoreId::Company, "update cominfo set jj=null", {});
  const std::string before = test::DumpStore(stores.Db(StoreId::Company));

  // An open connection of the test would count as another program using the store.
  stores = store::Stores();
  const CliRun run = RunCli(appDir.fixture_, {"compact"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::smatch sizes;
  ASSERT_TRUE(std::regex_match(
      run.out, sizes,
      std::regex("compacted cominfo.jdb: (\\d+) bytes before, (\\d+) bytes after\n")))
      << run.out;
  EXPECT_LT(std::stoull(sizes[2]) + 500000, std::stoull(sizes[1]));
  appDir.fixture_.Connect();
  EXPECT_EQ(test::DumpStore(stores.Db(StoreId::Company)), before);
}

TEST(MaintenanceCommands, BadInputIsRefusedWithAMessageAndChangesNothing) {
  SearchedAppDir appDir;
  const std::string before = appDir.Dump();
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"clear"}, 2, "qorvane-cli clear: clear needs --engine <id> and nothing else\n"},
      {{"clear", "--engine", "abc"}, 2, "qorvane-cli clear: --engine needs a number\n"},
      {{"clear", "--engine", "9001", "--keyword-engines"},
       2,
       "qorvane-cli clear: clear needs --engine <id> and nothing else\n"},
      {{"reset"},
       2,
       "qorvane-cli reset: reset needs either --category <id> or --keyword-engines\n"},
      {{"reset", "--category", "900", "--keyword-engines"},
       2,
       "qorvane-cli reset: reset needs either --category <id> or --keyword-engines\n"},
      {{"reset", "--keyword-engines", "--kind", "industry"},
       2,
       "qorvane-cli reset: --kind goes with --category\n"},
      {{"reset", "--category", "900", "--kind", "town"},
       2,
       "qorvane-cli reset: --kind is region or industry\n"},
      {{"compact", "now"}, 2, "qorvane-cli compact: unexpected argument now\n"},
      {{"compact", "--engine", "9001"}, 2, "qorvane-cli compact: compact takes no options\n"},
      {{"clear", "--engine", "4711"}, 1, "qorvane-cli clear: no engine with id 4711\n"},
      {{"reset", "--category", "4711"}, 1, "qorvane-cli reset: no region category with id 4711\n"},
      // 900 is a region, not an industry.
      {{"reset", "--category", "900", "--kind", "industry"},
       1,
       "qorvane-cli reset: no industry category with id 900\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(appDir.fixture_, c.args);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
  }
  appDir.fixture_.Connect();
  // A single dump comparison after all twelve cases shows that none of them changed either store.
  EXPECT_EQ(appDir.Dump(), before);
}

}  // namespace
}  // namespace qorvane::app
