// qorvane-cli records: an engine's stored records as tsv or jsonl, all or those new since a
// time, without writing to the stores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CliRun.h"
#include "base/Strings.h"
#include "support/StoreDump.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

using test::CliRun;
using test::RunCli;

// Four company records: three for engine 9001, two of them five minutes apart on one morning and
// one at midnight the next day, and one for engine 9002 a day later. The timestamps let the
// minute-based --new-since cases split them 3, 2, 1 and 0.
class RecordsCommand : public ::testing::Test {
 protected:
  // The first record's name holds a quote and a backslash, and its intro holds a tab, a newline,
  // the control byte 0x01 and a lone 0xFF byte that is not valid UTF-8. The escaping tests read
  // these. The other records stay plain.
  RecordsCommand() {
    AddRecord("甲\"乙\\丙", "a\tb\nc\x01\xff", "2026-01-01 10:00:00", 9001);
    AddRecord("丁", "", "2026-01-01 10:05:00", 9001);
    AddRecord("戊", "", "2026-01-02 00:00:00", 9001);
    AddRecord("己", "", "2026-01-03 00:00:00", 9002);
  }

  // Writes straight into cominfo of the company store with bound parameters, bypassing the
  // program's own saving. The engine id is passed as a 64-bit integer to match the parameter type.
  void AddRecord(const std::string& name, const std::string& intro, const std::string& loaded,
                 int engineId) {
    fixture_.Stores().Exec(store::StoreId::Company,
                           "insert into cominfo(name, jj, notefrom, engineid, loaddate) values(?, "
                           "?, 'http://a/', ?, ?)",
                           {name, intro, std::int64_t{engineId}, loaded});
  }

  test::StoreFixture fixture_;
};

// Without --format the output is TSV. A header line gives the cominfo columns in table order,
// taken from the schema and with commas turned to tabs. It is followed by one line for each of
// engine 9001's three records, four lines in all. Every row has as many fields as the header.
TEST_F(RecordsCommand, PrintsTheEngineRecordsAsTabSeparatedValuesUnderTheirColumnNames) {
  const CliRun run = RunCli(fixture_, {"records", "--engine", "9001"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = test::OutputLines(run.out);
  ASSERT_EQ(lines.size(), 4U);
  EXPECT_EQ(lines[0], text::ReplaceAll(
                          test::ColumnsOf(fixture_.Stores().Db(store::StoreId::Company), "cominfo"),
                          ",", "\t"));
  const std::vector<std::string> first = text::Split(lines[1], "\t");
  EXPECT_EQ(first.size(), text::Split(lines[0], "\t").size());
  // In TSV the backslash is doubled while the quote passes unchanged.
  EXPECT_EQ(first[1], "甲\"乙\\\\丙");
  // Tab and newline become \t and \n. The 0x01 byte stays raw. The lone 0xFF comes out as the
  // UTF-8 replacement character.
  EXPECT_NE(lines[1].find("a\\tb\\nc\x01\xEF\xBF\xBD"), std::string::npos) << lines[1];
}

// JSONL has no header line, so engine 9001 gives three lines. Each is one object starting with the
// id.
TEST_F(RecordsCommand, PrintsOneEscapedJsonObjectALine) {
  const CliRun run = RunCli(fixture_, {"records", "--engine", "9001", "--format", "jsonl"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = test::OutputLines(run.out);
  ASSERT_EQ(lines.size(), 3U);
  for (const std::string& line : lines) {
    EXPECT_TRUE(line.starts_with("{\"id\":") && line.ends_with("}")) << line;
  }
  for (const char* part :
       {"\"name\":\"甲\\\"乙\\\\丙\"", "\"jj\":\"a\\tb\\nc\\u0001\xEF\xBF\xBD\"",
        "\"engineid\":9001", "\"lxr\":null", "\"loaddate\":\"2026-01-01 10:00:00\""}) {
    EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
  }
}

// Records are kept when loaddate is at or after the given minute. 09:59 keeps all three. 10:05
// keeps the 10:05 record and the next day's. 10:06 keeps only the next day's. A later date keeps
// none.
TEST_F(RecordsCommand, NewSinceKeepsRecordsFirstStoredAtOrAfterTheMinute) {
  const struct {
    const char* since;
    std::size_t records;
  } cases[] = {
      {"2026-01-01 09:59", 3},
      {"2026-01-01 10:05", 2},
      {"2026-01-01 10:06", 1},
      {"2026-01-05 00:00", 0},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(fixture_, {"records", "--engine", "9001", "--new-since", c.since});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::OutputLines(run.out).size(), c.records + 1) << c.since;  // and the header
  }
}

// Status 2 marks arguments that are malformed or that conflict. Status 1 marks well-formed ids
// that name no engine or folder. In every case stdout must stay empty and stderr must explain. The
// dates must be zero-padded and real: month 13, hour 24 and the thirtieth of February are refused.
// Page 0, page size 0 and 10001, --from without --to, and query columns that are unknown, lack '='
// or are engineid are all refused.
TEST_F(RecordsCommand, RefusesBadArgumentsWithAMessage) {
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"records"}, 2},
      {{"records", "--engine", "x"}, 2},
      {{"records", "--engine"}, 2},
      {{"records", "--engine", "9001", "--format", "csv"}, 2},
      {{"records", "--engine", "9001", "--new-since", "2026-1-1"}, 2},
      {{"records", "--engine", "9001", "--new-since", "2026-13-01 10:00"}, 2},
      {{"records", "--engine", "9001", "--new-since", "2026-01-01 24:00"}, 2},
      {{"records", "--engine", "9001", "--all"}, 2},
      {{"records", "--engine", "424242"}, 1},
      {{"records", "--folder", "424242"}, 1},
      {{"records", "--engine", "9001", "--folder", "1"}, 2},
      {{"records", "--engine", "9001", "--new-only"}, 2},
      {{"records", "--folder", "1", "--new-since", "2026-01-01 10:00"}, 2},
      {{"records", "--engine", "9001", "--page", "1", "--new-since", "2026-01-01 10:00"}, 2},
      {{"records", "--engine", "9001", "--page", "0"}, 2},
      {{"records", "--engine", "9001", "--page", "x"}, 2},
      {{"records", "--engine", "9001", "--page-size", "0"}, 2},
      {{"records", "--engine", "9001", "--page-size", "10001"}, 2},
      {{"records", "--query", "nosuch=x"}, 2},
      {{"records", "--query", "name"}, 2},
      {{"records", "--query", "engineid=1"}, 2},
      {{"records", "--query", "name=x", "--from", "2026-01-01"}, 2},
      {{"records", "--query", "name=x", "--from", "2026-01-01", "--to", "2026-02-30"}, 2},
      {{"records", "--from", "2026-1-1", "--to", "2026-01-02"}, 2},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(fixture_, c.args);
    EXPECT_EQ(run.status, c.status) << text::Join(c.args, " ");
    EXPECT_FALSE(run.err.empty()) << text::Join(c.args, " ");
    EXPECT_TRUE(run.out.empty()) << text::Join(c.args, " ");
  }
}

// Three records at two a page make two pages. Page 2 holds only the third record. Its number
// column reads 3, so numbering carries across pages. A paged listing has 24 titled columns, and
// the engine id is the fifteenth.
TEST_F(RecordsCommand, APageShowsItsLabelAndCountFirstThenTheResultColumns) {
  const CliRun run =
      RunCli(fixture_, {"records", "--engine", "9001", "--page", "2", "--page-size", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = test::OutputLines(run.out);
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0], "第 2/2 页\t共找到 [3] 条记录");
  EXPECT_TRUE(lines[1].starts_with("序号\t公司名称\t联系电话\t")) << lines[1];
  EXPECT_EQ(text::Split(lines[1], "\t").size(), 24U);
  const std::vector<std::string> row = text::Split(lines[2], "\t");
  ASSERT_EQ(row.size(), 24U);
  EXPECT_EQ(row[0], "3");
  EXPECT_EQ(row[1], "戊");
  EXPECT_EQ(row[14], "9001");

  // Page 9 is past the end and is shown as the last page, page 2, in the JSON header object.
  const CliRun json = RunCli(fixture_, {"records", "--engine", "9001", "--page", "9", "--page-size",
                                        "2", "--format", "jsonl"});
  ASSERT_EQ(json.status, 0) << json.err;
  const std::vector<std::string> objects = test::OutputLines(json.out);
  ASSERT_EQ(objects.size(), 2U);
  EXPECT_EQ(objects[0],
            "{\"page\":2,\"pageCount\":2,\"pageSize\":2,\"recordCount\":3,"
            "\"label\":\"第 2/2 页\",\"count\":\"共找到 [3] 条记录\"}");
  EXPECT_TRUE(objects[1].starts_with("{\"number\":3,\"name\":\"戊\",\"tel\":\"\"")) << objects[1];
}

// MaxPerPage is set to 10 in the settings table, and twelve records are added for engine 9003
// whose names contain '_' and ','. Every expected line count is rows plus 2, for the label line
// and the column line.
TEST_F(RecordsCommand, AQueryPageTakesItsPageSizeFromTheSettingsAndMatchesTextsLiterally) {
  fixture_.Stores().Exec(store::StoreId::Company,
                         "insert or replace into XTCS(CSMC, ZFCS) values('MaxPerPage', '10')", {});
  // The empty query matches all sixteen records: these twelve plus the fixture's four.
  for (int i = 0; i < 12; ++i) {
    AddRecord("批" + std::to_string(i) + "_x,y", "", "2026-02-01 12:00:00", 9003);
  }
  // '_' and '%' are not wildcards: "name=%" finds nothing. A quote in the value finds nothing, and
  // a comma followed by text without '=' stays in the value. "name=批1,name=_x" gives two
  // conditions that must both hold, matching 批1, 批10 and 批11. Zero matches show as page 1 of 0.
  // --from and --to include both end days. The record with intro "a" is not among the last
  // searches, so --new-only with jj=a finds none.
  const struct {
    std::vector<std::string> args;
    std::string label;
    std::size_t rows;
  } cases[] = {
      {{"--query", "name=_x,y"}, "第 1/2 页\t共找到 [12] 条记录", 10},
      {{"--query", "name=_x,y", "--page", "2"}, "第 2/2 页\t共找到 [12] 条记录", 2},
      {{"--query", "name=批1,name=_x"}, "第 1/1 页\t共找到 [3] 条记录", 3},  // 1, 10, 11
      {{"--query", "name=%"}, "第 1/0 页\t共找到 [0] 条记录", 0},
      {{"--query", "name=' or 1=1 --"}, "第 1/0 页\t共找到 [0] 条记录", 0},
      {{"--query", ""}, "第 1/2 页\t共找到 [16] 条记录", 10},
      {{"--from", "2026-01-02", "--to", "2026-01-03"}, "第 1/1 页\t共找到 [2] 条记录", 2},
      {{"--query", "name=丁", "--from", "2026-01-01", "--to", "2026-01-01"},
       "第 1/1 页\t共找到 [1] 条记录",
       1},
      {{"--new-only", "--query", "jj=a"}, "第 1/0 页\t共找到 [0] 条记录", 0},
      // The last searches: engine 9001's on January 2nd, 9002's and 9003's whole.
      {{"--new-only"}, "第 1/2 页\t共找到 [14] 条记录", 10},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"records"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCli(fixture_, args);
    ASSERT_EQ(run.status, 0) << text::Join(args, " ") << run.err;
    const std::vector<std::string> lines = test::OutputLines(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.label) << text::Join(args, " ");
    EXPECT_EQ(lines.size(), c.rows + 2) << text::Join(args, " ");
  }
}

// Both stores are dumped, then made read-only, so the listing must succeed without opening them
// for writing. The dumps taken afterwards must match, which shows nothing was written. Engine 9002
// has one record, giving the header plus one line.
TEST_F(RecordsCommand, WritesNothingAndWorksOnStoresThatCannotBeWritten) {
  const std::string engineBefore = test::DumpStore(fixture_.Stores().Db(store::StoreId::Engine));
  const std::string companyBefore = test::DumpStore(fixture_.Stores().Db(store::StoreId::Company));
  fixture_.SetReadOnly(store::StoreId::Engine, true);
  fixture_.SetReadOnly(store::StoreId::Company, true);
  const CliRun run = RunCli(fixture_, {"records", "--engine", "9002"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(test::OutputLines(run.out).size(), 2U);
  fixture_.SetReadOnly(store::StoreId::Engine, false);
  fixture_.SetReadOnly(store::StoreId::Company, false);
  EXPECT_EQ(test::DumpStore(fixture_.Stores().Db(store::StoreId::Engine)), engineBefore);
  EXPECT_EQ(test::DumpStore(fixture_.Stores().Db(store::StoreId::Company)), companyBefore);
}

}  // namespace
}  // namespace qorvane::app
