// The query panel's conditions: typed texts matched literally, blanks ignored, load-date
// ranges by whole days, and the records of each engine's last search.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/RecordPage.h"
#include "records/StoredRecords.h"
#include "support/StoreFixture.h"

namespace qorvane::records {
namespace {

class RecordQueries : public ::testing::Test {
 protected:
  // Reads at most 1000 matches on page 1 and sorts the names, so comparisons ignore the order in
  // which the page returns them.
  std::vector<std::string> NamesFound(const RecordQuery& query) {
    const RecordPage page = ReadRecordPage(fixture_.Stores().Db(store::StoreId::Company),
                                           RecordSource::Query(query), 1, 1000);
    std::vector<std::string> names;
    for (const auto& row : page.rows) {
      names.push_back(row[1]);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<std::string> NamesContaining(const std::string& column, const std::string& text) {
    // Builds a query with a single field condition and nothing else.
    return NamesFound({.fields = {{column, text}}});
  }

  ::qorvane::test::StoreFixture fixture_{false};
};

TEST_F(RecordQueries, TypedTextIsMatchedLiterallyAndNeverChangesTheStatement) {
  const std::vector<std::string> stored = {
      "a'b",     "50%off", "a_b", "axb", "c:\\dir", "x' or '1'='1", "drop table cominfo",
      "  two  ", "甲\"乙"};
  for (const std::string& name : stored) {
    test::Store(fixture_.Stores(), {.name = name});
  }
  // The sorted list of all nine names is what any query without a condition must return.
  std::vector<std::string> all = stored;
  std::sort(all.begin(), all.end());
  // Each text is matched as a literal substring. An apostrophe finds both names that contain one.
  // % and _ find only names holding that character, instead of acting as wildcards. Injection
  // texts find only names that contain them verbatim, and the one that no name contains finds
  // nothing.
  const struct {
    std::string text;
    std::vector<std::string> found;
  } cases[] = {
      {"'", {"a'b", "x' or '1'='1"}},
      {"%", {"50%off"}},
      {"_", {"a_b"}},
      {"\\", {"c:\\dir"}},
      {"\"", {"甲\"乙"}},
      {"' or '1'='1", {"x' or '1'='1"}},
      {"'; drop table cominfo; --", {}},
      {"DROP TABLE", {"drop table cominfo"}},  // LIKE ignores the case of ASCII letters
      {" two ", {"  two  "}},                  // untrimmed
      {"   ", all},                            // blanks only: no condition
      {"\t", all},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamesContaining("name", c.text), c.found) << "[" << c.text << "]";
  }
  // An empty query lists all nine names. This also shows that the table is still there after the
  // injection texts.
  EXPECT_EQ(NamesFound({}), all);
}

TEST_F(RecordQueries, EveryConditionMustHoldAndAnUnknownFieldIsRefused) {
  test::Store(fixture_.Stores(), {.name = "甲公司", .tel = "0731-1", .lxr = "张三"});
  test::Store(fixture_.Stores(), {.name = "乙公司", .tel = "0731-2", .lxr = "李四"});
  test::Store(fixture_.Stores(), {.name = "丙工厂", .tel = "010-3", .lxr = "张五"});
  // Every condition has to hold at once. The field name TEL is accepted in upper case.
  EXPECT_EQ(NamesFound({.fields = {{"name", "公司"}, {"TEL", "0731"}, {"lxr", "张"}}}),
            std::vector<std::string>{"甲公司"});
  // A blank text drops its condition, so only the name condition 张 is left, which matches two
  // records.
  EXPECT_EQ(NamesFound({.fields = {{"lxr", "张"}, {"tel", " "}}}),
            (std::vector<std::string>{"丙工厂", "甲公司"}));
  // Unknown names, a name holding a statement, engineid and the empty name each throw
  // std::invalid_argument.
  for (const std::string field : {"nosuch", "name; drop table cominfo", "engineid", ""}) {
    EXPECT_THROW(NamesContaining(field, "x"), std::invalid_argument) << field;
  }
}

TEST_F(RecordQueries, ALoadDateRangeTakesInEveryTimeOfItsLastDay) {
  for (const char* loaded : {"2026-02-28 23:59:59", "2026-03-01 00:00:00", "2026-03-01 23:59:59",
                             "2026-03-02 00:00:00"}) {
    test::Store(fixture_.Stores(), {.name = loaded, .loaddate = loaded});
  }
  // A range runs through 23:59:59 of its last day, so 03-01 to 03-01 takes both times on that day.
  // A first day after the last day finds nothing.
  const struct {
    LoadDateRange range;
    std::vector<std::string> found;
  } cases[] = {
      {{"2026-03-01", "2026-03-01"}, {"2026-03-01 00:00:00", "2026-03-01 23:59:59"}},
      {{"2026-02-28", "2026-03-01"},
       {"2026-02-28 23:59:59", "2026-03-01 00:00:00", "2026-03-01 23:59:59"}},
      {{"2026-03-02", "2026-12-31"}, {"2026-03-02 00:00:00"}},
      {{"2026-03-02", "2026-03-01"}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamesFound({.loadDates = c.range}), c.found)
        << c.range.firstDay << " to " << c.range.lastDay;
  }
  // An impossible date, a date without zero padding and an empty day each throw.
  for (const LoadDateRange& bad :
       {LoadDateRange{"2026-02-30", "2026-03-01"}, LoadDateRange{"2026-03-01", "2026-3-1"},
        LoadDateRange{"", "2026-03-01"}}) {
    EXPECT_THROW(NamesFound({.loadDates = bad}), std::invalid_argument) << bad.firstDay;
  }
}

TEST_F(RecordQueries, NewOnlyKeepsWhatEachEngineSLastSearchStoredOrSawAgain) {
  // For each engine, the records of its last search count as new, judged by lastseen, or by the
  // load date when lastseen is empty.
  const struct {
    const char* name;
    std::int64_t engine;
    const char* loaded;
    const char* seen;
  } records[] = {
      // Engine 1 searched on January 1st and again on February 1st, 09:00 to 09:50.
      {"1-old", 1, "2026-01-01 10:00:00", "2026-01-01 10:00:00"},
      {"1-seen-again", 1, "2026-01-01 10:05:00", "2026-02-01 09:00:00"},
      {"1-new", 1, "2026-02-01 09:25:00", "2026-02-01 09:25:00"},
      {"1-last", 1, "2026-02-01 09:50:00", "2026-02-01 09:50:00"},
      // Engine 2 last searched on January 5th; its records of that search count as new.
      {"2-old", 2, "2026-01-01 10:00:00", "2026-01-01 10:00:00"},
      {"2-new", 2, "2026-01-05 11:00:00", "2026-01-05 11:00:00"},
      // Stored by an older version, without lastseen: its load date stands for it.
      {"3-older-version", 3, "2025-06-01 08:00:00", ""},
  };
  for (const auto& r : records) {
    test::Store(fixture_.Stores(),
                {.name = r.name, .engineId = r.engine, .loaddate = r.loaded, .lastseen = r.seen});
  }
  // 1-old and 2-old belong only to earlier searches. 1-seen-again was loaded on January 1st but
  // seen again in the February search. Engine 3's only record has no lastseen, so its load date
  // marks its last search.
  EXPECT_EQ(
      NamesFound({.newOnly = true}),
      (std::vector<std::string>{"1-last", "1-new", "1-seen-again", "2-new", "3-older-version"}));
  // A field condition narrows the new records to those whose names contain "1-".
  EXPECT_EQ(NamesFound({.fields = {{"name", "1-"}}, .newOnly = true}),
            (std::vector<std::string>{"1-last", "1-new", "1-seen-again"}));
}

}  // namespace
}  // namespace qorvane::records
