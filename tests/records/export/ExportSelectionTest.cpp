// What an export selects (engines, time range, fields), what it hands the file writer, and
// how it stamps the records it wrote.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ExportFixture.h"
#include "records/export/ExportFields.h"
#include "records/export/ExportSelection.h"

namespace qorvane::records {
namespace {

using store::StoreId;
using test::NamesWhere;
using test::PutRecord;
using test::RecordingWriter;

class FixedClock : public Clock {
 public:
  std::chrono::system_clock::time_point Now() const override { return {}; }
  std::chrono::local_time<std::chrono::milliseconds> LocalNow() const override {
    using namespace std::chrono;
    // Fixed local time, the one kStampText spells out, so the stamp written on exported records
    // can be compared as text.
    return local_days{2026y / March / 4} + hours{10} + minutes{5} + seconds{6};
  }
};

// The LastExport text expected on every record the fixed clock's export wrote.
constexpr const char* kStampText = "2026-03-04 10:05:06";

// Engines 1 (region 10, industry 20), 2 (region 11, industry 20) and keyword engine 3; each
// holds a record, and so do engine 0 (none) and engine 4 (gone from the engine store).
class ExportSelections : public ::testing::Test {
 protected:
  // Engine 3 has the keyword flag with region and industry 0. Records of engines 0 and 4 have no
  // engine row, which the category cases probe. Every record is loaded on 1 March, before the
  // clock's day.
  ExportSelections() {
    test::PutEngine(stores(), 1, 10, 20, false);
    test::PutEngine(stores(), 2, 11, 20, false);
    test::PutEngine(stores(), 3, 0, 0, true);
    for (const int engine : {1, 2, 3, 0, 4}) {
      PutRecord(stores(), {{"name", "e" + std::to_string(engine)},
                           {"engineid", std::int64_t{engine}},
                           {"loaddate", "2026-03-01 08:00:00"}});
    }
  }

  store::Stores& stores() { return fixture_.Stores(); }

  // The names written by an export of the selection, joined by " "; checks that the count
  // taken before agrees.
  std::string Exported(const ExportSelection& selection) {
    // Counted before writing, so a mismatch shows that CountSelection and WriteSelection select
    // differently; the count announced to the writer must agree as well.
    const std::int64_t count = CountSelection(stores(), selection);
    RecordingWriter writer;
    const ExportOutcome outcome =
        WriteSelection(stores(), selection, {NameColumn()}, writer, nullptr, clock_);
    EXPECT_EQ(outcome.recordCount, count);
    EXPECT_EQ(writer.Announced(), outcome.recordCount);
    std::string names;
    for (const auto& row : writer.Rows()) {
      // Each row has a single cell, the name, held as text.
      names += (names.empty() ? "" : " ") + std::get<std::string>(row.at(0));
    }
    return names;
  }

  static ExportColumn NameColumn() { return {"name", "公司名称", CellKind::Text}; }

  ::qorvane::test::StoreFixture fixture_{false};
  FixedClock clock_;
};

// The cases below show that 0 leaves an axis unrestricted, and -1 for both selects the keyword
// engines.
ExportSelection OfCategory(std::int64_t industryId, std::int64_t regionId) {
  return {.engines = ExportEngines::Category, .category = {industryId, regionId}};
}

ExportSelection OfEngines(std::vector<std::int64_t> ids) {
  return {.engines = ExportEngines::Chosen, .engineIds = std::move(ids)};
}

// Each category selection that picks engines also takes e0, whose engine id 0 matches no engine,
// but not e4, whose engine is gone. (0, 0) and a negative root like -2 select everything. Records
// come in record-id order, not the order of the chosen ids. An empty query field adds no
// condition, and '%' matches nothing, so it is not taken as a wildcard.
TEST_F(ExportSelections, TheEngineChoiceSelectsTheirRecordsAndCategoriesTakeRecordsOfNoEngine) {
  const struct {
    const char* what;
    ExportSelection selection;
    const char* names;
  } cases[] = {
      {"all engines", {}, "e1 e2 e3 e0 e4"},
      {"an industry", OfCategory(20, 0), "e1 e2 e0"},
      {"a region", OfCategory(0, 10), "e1 e0"},
      {"the keyword engines (both -1)", OfCategory(-1, -1), "e3 e0"},
      {"a category without engines", OfCategory(0, 99), "e0"},
      {"no category node", OfCategory(0, 0), "e1 e2 e3 e0 e4"},
      {"a root of negative id", OfCategory(0, -2), "e1 e2 e3 e0 e4"},
      {"the current engine", OfEngines({2}), "e2"},
      {"chosen engines", OfEngines({4, 1}), "e1 e4"},
      {"no engine chosen", OfEngines({}), ""},
      {"a query",
       {.engines = ExportEngines::Query, .query = {.fields = {{"name", "e"}, {"notefrom", ""}}}},
       "e1 e2 e3 e0 e4"},
      {"a query matching nothing",
       {.engines = ExportEngines::Query, .query = {.fields = {{"name", "%"}}}},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Exported(c.selection), c.names);
  }
}

TEST_F(ExportSelections, TodayMeansEveryTimeOfThatDayAndNeverExportedMeansNoStamp) {
  // Two load times on the clock's day, at its first and last second, and one second either side of
  // it.
  for (const char* loaddate : {"2026-03-03 23:59:59", "2026-03-04 00:00:00", "2026-03-04 23:59:59",
                               "2026-03-05 00:00:00"}) {
    PutRecord(stores(),
              {{"name", loaddate}, {"engineid", std::int64_t{1}}, {"loaddate", loaddate}});
  }
  // e1 and the midnight record count as exported before.
  stores().Exec(StoreId::Company,
                "update cominfo set LastExport = '2026-03-02 09:00:00' "
                "where name in ('e1', '2026-03-04 00:00:00')",
                {});
  // First, as every export stamps what it wrote.
  EXPECT_EQ(
      Exported(
          {.engines = ExportEngines::Chosen, .engineIds = {1}, .time = ExportTime::NeverExported}),
      "2026-03-03 23:59:59 2026-03-04 23:59:59 2026-03-05 00:00:00");
  // Loaded-today ignores LastExport and the time of day: both records dated 4 March match,
  // including the one the export above has just stamped, while e1 of 1 March does not.
  EXPECT_EQ(Exported({.engines = ExportEngines::Chosen,
                      .engineIds = {1},
                      .time = ExportTime::LoadedToday,
                      .today = "2026-03-04"}),
            "2026-03-04 00:00:00 2026-03-04 23:59:59");
  // Today's records of a query, which the query's own conditions narrow further.
  EXPECT_EQ(Exported({.engines = ExportEngines::Query,
                      .query = {.fields = {{"name", "23:59"}}},
                      .time = ExportTime::LoadedToday,
                      .today = "2026-03-04"}),
            "2026-03-04 23:59:59");
  // An empty day, an impossible date or another date layout is refused with invalid_argument, even
  // when only counting.
  for (const char* today : {"", "2026-02-30", "04.03.2026"}) {
    SCOPED_TRACE(today);
    EXPECT_THROW(CountSelection(stores(), {.time = ExportTime::LoadedToday, .today = today}),
                 std::invalid_argument);
  }
}

TEST_F(ExportSelections, AnExportStampsExactlyTheRecordsItWroteSoTheNextNewOnlyExportSkipsThem) {
  // More records than one stamping batch, and records of other engines between them.
  for (int i = 0; i < 2500; ++i) {
    PutRecord(stores(), {{"name", "n" + std::to_string(i)}, {"engineid", std::int64_t{1 + i % 2}}});
  }
  const ExportSelection newOfEngine1{
      .engines = ExportEngines::Chosen, .engineIds = {1}, .time = ExportTime::NeverExported};
  RecordingWriter writer;
  const ExportOutcome outcome =
      WriteSelection(stores(), newOfEngine1, {NameColumn()}, writer, nullptr, clock_);
  EXPECT_EQ(outcome.recordCount, 1251);
  EXPECT_EQ(outcome.files, std::vector<std::string>{"recorded"});
  // The first sum counts engine-1 records with the fixed stamp, the second counts the other
  // records still unstamped. Together they must equal all rows, so nothing else was touched.
  const auto stamps = stores().OpenCompanyQuery(
      "select sum(engineid = 1 and LastExport = ?), sum(engineid <> 1 and LastExport is null), "
      "count(*) from cominfo",
      {std::string(kStampText)});
  EXPECT_EQ(stamps.Int(0), 1251);
  EXPECT_EQ(stamps.Int(0) + stamps.Int(1), stamps.Int(2));
  // Every record of engine 1 is now stamped, so the same never-exported selection finds none.
  EXPECT_EQ(CountSelection(stores(), newOfEngine1), 0);
}

TEST_F(ExportSelections, AFailedExportStampsNothing) {
  RecordingWriter writer;
  // Finish throws after every row was added, so any stamping done before the file is finished
  // would show up below.
  writer.FailFinish();
  EXPECT_THROW(WriteSelection(stores(), {}, {NameColumn()}, writer, nullptr, clock_), ExportError);
  EXPECT_EQ(NamesWhere(stores(), "LastExport is not null"), "");
  // The ids of a failed export do not linger into the next one.
  RecordingWriter next;
  // A later successful export of engine 2 must stamp only e2, not the ids gathered by the failed
  // one.
  WriteSelection(stores(), OfEngines({2}), {NameColumn()}, next, nullptr, clock_);
  EXPECT_EQ(NamesWhere(stores(), "LastExport is not null"), "e2");
}

TEST_F(ExportSelections, RowsCarryNullsNumbersAndTextsAsStoredAndProgressCountsUpToTheTotal) {
  const std::int64_t id = PutRecord(
      stores(), {{"name", "甲"}, {"engineid", std::int64_t{7}}, {"jj", "第一行\r\n第二行\t完"}});
  RecordingWriter writer;
  std::vector<std::pair<std::int64_t, std::int64_t>> steps;
  // The all-fields list gives every column of cominfo; engine 7 holds only this record.
  WriteSelection(
      stores(), OfEngines({7}), ExportColumnsOf(stores().Db(StoreId::Company), "全部字段"), writer,
      [&steps](std::int64_t written, std::int64_t total) { steps.emplace_back(written, total); },
      clock_);
  ASSERT_EQ(writer.Rows().size(), 1u);
  const auto& columns = writer.Columns();
  const auto& row = writer.Rows()[0];
  ASSERT_EQ(row.size(), columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    SCOPED_TRACE(columns[i].column);
    const std::string& column = columns[i].column;
    if (column == "id") {
      EXPECT_EQ(std::get<std::int64_t>(row[i]), id);
    } else if (column == "engineid") {
      EXPECT_EQ(std::get<std::int64_t>(row[i]), 7);
    } else if (column == "favid") {
      EXPECT_EQ(std::get<std::int64_t>(row[i]), 0);  // the column's default
    } else if (column == "name") {
      EXPECT_EQ(std::get<std::string>(row[i]), "甲");
    } else if (column == "jj") {
      EXPECT_EQ(std::get<std::string>(row[i]), "第一行\r\n第二行\t完");
    } else {
      // Every other column was never set and arrives as monostate, the null cell.
      EXPECT_TRUE(std::holds_alternative<std::monostate>(row[i]));
    }
  }
  // One record gives one progress call, with written and total both 1.
  EXPECT_EQ(steps, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 1}}));
}

TEST_F(ExportSelections, OnlyColumnsOfTheRecordsReachTheStatement) {
  RecordingWriter writer;
  // An unknown name and a name carrying more SQL are both refused with ExportError.
  for (const char* column : {"nosuch", "name from cominfo; drop table cominfo; --"}) {
    SCOPED_TRACE(column);
    EXPECT_THROW(
        WriteSelection(stores(), {}, {{column, "x", CellKind::Text}}, writer, nullptr, clock_),
        ExportError);
  }
  // All five records are still there, so nothing in the column name ran as SQL.
  EXPECT_EQ(NamesWhere(stores(), "1 = 1"), "e1 e2 e3 e0 e4");
}

TEST(ExportFields, CaptionsBecomeTheirColumnsInTheirOrderAndEveryColumnIsTheTableOrder) {
  ::qorvane::test::StoreFixture fixture(false);
  const store::Database& company = fixture.Stores().Db(StoreId::Company);
  // Joins with commas the column names that a caption list resolves to.
  const auto columnsOf = [&company](const std::string& list) {
    std::string columns;
    for (const ExportColumn& column : ExportColumnsOf(company, list)) {
      columns += (columns.empty() ? "" : ",") + column.column;
    }
    return columns;
  };
  // Columns follow the list's order. Spaces around captions and empty items are dropped, and a
  // repeated caption gives one column.
  const struct {
    const char* list;
    const char* columns;
  } cases[] = {
      {"公司名称,公司简介", "name,jj"},
      {"邮件地址,地址", "email,address"},
      {"地址,邮件地址", "address,email"},
      {"联系人,职务,联系电话,传真号码,手机号码,邮编,经营范围,网址,数据来源",
       "lxr,zw,tel,fax,mobile,postcode,jyfw,url,notefrom"},
      {" 联系电话 ,, 手机号码,", "tel,mobile"},
      {"公司名称,公司名称", "name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(columnsOf(c.list), c.columns);
  }

  std::string tableOrder;
  for (auto info = company.Open("select name from pragma_table_info('cominfo') order by cid");
       !info.Eof(); info.Next()) {
    tableOrder += (tableOrder.empty() ? "" : ",") + info.Text(0);
  }
  // The all-fields word on its own means every column in table order, LastExport included.
  EXPECT_EQ(columnsOf("全部字段"), tableOrder);
  EXPECT_NE(tableOrder.find("LastExport"), std::string::npos);
  for (const ExportColumn& column : ExportColumnsOf(company, "全部字段")) {
    // Only id, engineid and favid are integers; every other column is text, and each caption is
    // what ExportCaption gives.
    const bool integer =
        column.column == "id" || column.column == "engineid" || column.column == "favid";
    EXPECT_EQ(column.kind, integer ? CellKind::Integer : CellKind::Text) << column.column;
    EXPECT_EQ(column.caption, ExportCaption(column.column));
  }
}

TEST(ExportFields, AnUnknownCaptionIsNamedAndAnEmptyListRefused) {
  ::qorvane::test::StoreFixture fixture(false);
  const store::Database& company = fixture.Stores().Db(StoreId::Company);
  // The error names the offending caption. The all-fields word is accepted only alone, and a bare
  // column name is not a caption.
  const struct {
    const char* list;
    const char* named;
  } cases[] = {
      {"公司名称,电话号码", "电话号码"},
      {"全部字段,公司名称", "全部字段"},
      {"email", "email"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    try {
      ExportColumnsOf(company, c.list);
      ADD_FAILURE() << "accepted";
    } catch (const ExportError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
  // A list with no caption left after trimming is refused too.
  for (const char* list : {"", " , ,"}) {
    EXPECT_THROW(ExportColumnsOf(company, list), ExportError);
  }
}

}  // namespace
}  // namespace qorvane::records
