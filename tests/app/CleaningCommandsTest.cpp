// qorvane-cli dedup and format on a real AppDir: what each changes, what it prints, and how
// bad input is refused with nothing changed.

#include <gtest/gtest.h>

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

// The shipped engines 9001 (region 900) and 9005 (a keyword engine) hold records that repeat
// their names across both.
class HarvestedAppDir {
 public:
  HarvestedAppDir() {
    const std::tuple<int, const char*, const char*> records[] = {
        {9001, "甲公司", "(021)12345678"}, {9001, "甲公司", "021 1234567"},
        {9005, "甲公司", "755-12345678"},  {9005, "乙公司", "12345678"},
        {9005, "乙公司", "0755-12345678"}, {9001, "乙公司", "13812345678"}};
    // The elements of a braced list are evaluated left to right, so the id column and the notefrom
    // suffix both get the incremented value.
    int id = 0;
    for (const auto& [engine, name, tel] : records) {
      stores().Exec(StoreId::Company,
                    "insert into cominfo(id, name, tel, notefrom, engineid)"
                    " values(?, ?, ?, 'http://a/' || ?, ?)",
                    {std::int64_t{++id}, std::string(name), std::string(tel), std::int64_t{id},
                     std::int64_t{engine}});
    }
  }

  store::Stores& stores() { return fixture_.Stores(); }
  // Joins the first column of each row with single spaces, so no rows gives an empty string.
  std::string Listed(const std::string& sql, StoreId store = StoreId::Company) {
    std::string values;
    for (store::Query query = stores().OpenQuery(store, sql); !query.Eof(); query.Next()) {
      values += (values.empty() ? "" : " ") + query.Text(0);
    }
    return values;
  }
  // Covers both stores that dedup and format write to, so a refused command can be shown to have
  // changed neither.
  std::string Dump() {
    return test::DumpStore(stores().Db(StoreId::Engine)) +
           test::DumpStore(stores().Db(StoreId::Company));
  }

  test::StoreFixture fixture_;
};

// Traced by hand: name over everything leaves 1 and 4, removing 2, 3, 5 and 6. Within 9005 only
// 乙公司 repeats (4 and 5), so 5 goes, and the keyword engines give the same result. Normalised tel
// joins 3 and 5, keeping 3. Within 9001, the numbers of 1, 2 and 6 stay distinct even when
// normalised.
TEST(CleaningCommands, DedupRemovesTheRepeatsInsideTheRangeAndRecounts) {
  const struct {
    std::vector<std::string> args;
    const char* printed;
    const char* remaining;
  } cases[] = {
      {{"dedup", "--field", "name"}, "2 duplicate group(s), 4 record(s) removed\n", "1 4"},
      {{"dedup", "--field", "NAME", "--engine", "9005"},
       "1 duplicate group(s), 1 record(s) removed\n",
       "1 2 3 4 6"},
      {{"dedup", "--field", "name", "--keyword-engines"},
       "1 duplicate group(s), 1 record(s) removed\n",
       "1 2 3 4 6"},
      // Region 900 files both engines.
      {{"dedup", "--field", "name", "--category", "900"},
       "2 duplicate group(s), 4 record(s) removed\n",
       "1 4"},
      {{"dedup", "--field", "tel"}, "0 duplicate group(s), 0 record(s) removed\n", "1 2 3 4 5 6"},
      // 755-12345678 and 0755-12345678 are one number.
      {{"dedup", "--field", "tel", "--normalised"},
       "1 duplicate group(s), 1 record(s) removed\n",
       "1 2 3 4 6"},
      {{"dedup", "--field", "tel", "--normalised", "--engine", "9001"},
       "0 duplicate group(s), 0 record(s) removed\n",
       "1 2 3 4 5 6"},
  };
  for (const auto& c : cases) {
    // A fresh AppDir is built for each case, because every dedup that removes rows changes what
    // the next case would see.
    HarvestedAppDir appDir;
    const CliRun run = RunCli(appDir.fixture_, c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.printed) << c.args.back();
    // The fixture connects again before reading what the command left in the same files.
    appDir.fixture_.Connect();
    EXPECT_EQ(appDir.Listed("select id from cominfo order by id"), c.remaining) << c.printed;
  }
}

// After the name dedup each engine keeps one record, id 1 in 9001 and id 4 in 9005, so both counts
// become 1.
TEST(CleaningCommands, DedupSetsTheCountsOfTheEnginesInTheRange) {
  HarvestedAppDir appDir;
  ASSERT_EQ(RunCli(appDir.fixture_, {"dedup", "--field", "name"}).status, 0);
  appDir.fixture_.Connect();
  EXPECT_EQ(appDir.Listed("select resultcount from engine where id in (9001, 9005) order by id",
                          StoreId::Engine),
            "1 1");
}

TEST(CleaningCommands, FormatRewritesTheNumbersInTheLayout) {
  HarvestedAppDir appDir;
  const CliRun run =
      RunCli(appDir.fixture_, {"format", "--tel", "010-99996666", "--engine", "9001"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Engine 9001 holds three records. (021)12345678 and 021 1234567 are rewritten into the layout,
  // while 13812345678 is left as it is, so two are written. The numbers of the other engine stay
  // untouched.
  EXPECT_EQ(run.out, "3 record(s) read, 2 written\n");
  appDir.fixture_.Connect();
  EXPECT_EQ(appDir.Listed("select tel from cominfo order by id"),
            "021-12345678 021-1234567 755-12345678 12345678 0755-12345678 13812345678");
  // Without a range, all six records are read.
  const CliRun all = RunCli(appDir.fixture_, {"format", "--tel", "86 10 99996666"});
  EXPECT_EQ(all.out, "6 record(s) read, 4 written\n");
}

TEST(CleaningCommands, BadInputIsRefusedWithAMessageAndChangesNothing) {
  HarvestedAppDir appDir;
  const std::string before = appDir.Dump();
  // Status 2 marks malformed arguments and status 1 marks ids that do not exist. Every case shares
  // one AppDir because none of them may change it, and each must print nothing on stdout.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"dedup"}, 2, "qorvane-cli dedup: dedup needs --field COLUMN\n"},
      {{"dedup", "--field", "engineid"},
       2,
       "qorvane-cli dedup: --field engineid is no text column of cominfo\n"},
      {{"dedup", "--field", "name;delete from cominfo"},
       2,
       "qorvane-cli dedup: --field name;delete from cominfo is no text column of cominfo\n"},
      {{"dedup", "--field", "name", "--engine", "9001", "--keyword-engines"},
       2,
       "qorvane-cli dedup: give at most one of --engine, --category and --keyword-engines\n"},
      {{"dedup", "--field", "name", "--kind", "industry"},
       2,
       "qorvane-cli dedup: --kind goes with --category\n"},
      {{"dedup", "--field", "name", "--normalise"},
       2,
       "qorvane-cli dedup: unexpected argument --normalise\n"},
      {{"dedup", "--field", "name", "--engine", "4711"},
       1,
       "qorvane-cli dedup: no engine with id 4711\n"},
      {{"dedup", "--field", "name", "--category", "900", "--kind", "industry"},
       1,
       "qorvane-cli dedup: no industry category with id 900\n"},
      {{"format"}, 2, "请至少选择一个格式化条件\n"},
      {{"format", "--engine", "9001"}, 2, "请至少选择一个格式化条件\n"},
      {{"format", "--tel", "010-9999666"},
       2,
       "qorvane-cli format: --tel takes one of the layouts 01099996666, 010-99996666,"
       " (010)99996666, \"010 99996666\", +86(010)99996666, +86-010-99996666,"
       " 086(010)99996666, 086-010-99996666, 86-10-99996666, \"86 10 99996666\"\n"},
      {{"format", "--lower-email", "--field", "name"},
       2,
       "qorvane-cli format: unexpected argument --field\n"},
      {{"format", "--lower-url", "--category", "4711"},
       1,
       "qorvane-cli format: no region category with id 4711\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(appDir.fixture_, c.args);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
  }
  appDir.fixture_.Connect();
  // The dump must equal, as one string, the dump taken before the cases ran.
  EXPECT_EQ(appDir.Dump(), before);
}

}  // namespace
}  // namespace qorvane::app
