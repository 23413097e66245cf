// Deleting records that repeat a field's value: which stay, which go, within which range,
// and what the engines' counts say afterwards.

#include <gtest/gtest.h>

#include <stdexcept>

#include "records/cleaning/CleaningStore.h"
#include "records/cleaning/DuplicateFilter.h"

namespace qorvane::records {
namespace {

using test::CleaningStore;
using test::RecordingProgress;

// Runs the filter with a fresh progress that never cancels and whose texts are discarded. The
// range defaults to the whole store and comparison to raw values.
DuplicateFilterResult Filter(CleaningStore& store, const std::string& column,
                             CleaningRange range = {}, bool normalised = false) {
  RecordingProgress progress;
  return FilterDuplicates(store.stores(), {column, range, normalised}, progress);
}

// 甲 holds 5, 9 and 12 and 丙 holds 8 and 10, so 2 groups and 3 removals leave 5, 7 and 8. Engine 1
// then counts only 5 and engine 2 counts 7 and 8, while engine 4, holding no record, keeps its 99.
TEST(DuplicateFilter, KeepsTheLowestIdOfEachGroupAndRecountsTheEngines) {
  CleaningStore store;
  for (const auto& [id, engine, name] :
       std::initializer_list<std::tuple<int, int, const char*>>{{5, 1, "甲公司"},
                                                                {7, 2, "乙公司"},
                                                                {8, 2, "丙公司"},
                                                                {9, 1, "甲公司"},
                                                                {10, 3, "丙公司"},
                                                                {12, 2, "甲公司"}}) {
    store.Add(id, engine, {{"name", name}});
  }
  RecordingProgress progress;
  const DuplicateFilterResult result =
      FilterDuplicates(store.stores(), {"name", {}, false}, progress);
  EXPECT_EQ(result.groups, 2);
  EXPECT_EQ(result.removed, 3);
  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(store.Column("id"), "5 7 8");
  EXPECT_EQ(store.ResultCount(1), 1);
  EXPECT_EQ(store.ResultCount(2), 2);
  EXPECT_EQ(store.ResultCount(3), 0);  // its only record repeated an older one
  EXPECT_EQ(store.ResultCount(4), 99);
  // The exact sequence is checked: one opening text, two query steps and one count step ending at
  // 3/3.
  EXPECT_EQ(progress.texts, (std::vector<std::string>{"正在查询重复记录", "正在查询：2/2",
                                                      "正在查询：3/3", "正在统计名录数量：3/3"}));
}

// Case and blanks matter: ABC pairs 1 and 7, abc pairs 2 and 8, and the empties 6 and 9 with null
// 10 form a third group, so 7, 8, 9 and 10 go. The upper-case column name NAME is accepted.
TEST(DuplicateFilter, ComparesValuesExactlyWithNullAndEmptyAsOne) {
  CleaningStore store;
  const char* names[] = {"ABC", "abc", "ABC ", " ABC", "A BC", "", "ABC", "abc", ""};
  for (int i = 0; i < 9; ++i) {
    store.Add(i + 1, 1, {{"name", names[i]}});
  }
  store.Add(10, 1, {});  // name null
  const DuplicateFilterResult result = Filter(store, "NAME");
  EXPECT_EQ(result.groups, 3);
  EXPECT_EQ(result.removed, 4);
  EXPECT_EQ(store.Column("id"), "1 2 3 4 5 6");
}

// Only records inside the range are compared, so with engine 1 record 2 stays even though 1 shares
// its name, and only 10 goes as a repeat of 6.
TEST(DuplicateFilter, RemovesOnlyInsideTheRange) {
  // Engine: id, name. Every name is held by several engines.
  const std::tuple<int, int, const char*> records[] = {
      {1, 3, "甲"}, {2, 1, "甲"}, {3, 2, "甲"}, {4, 4, "甲"}, {5, 0, "甲"},
      {6, 1, "乙"}, {7, 4, "乙"}, {8, 4, "乙"}, {9, 3, "乙"}, {10, 1, "乙"}};
  // Traced: the industry case also drops 5, which has no engine. The -1, -1 case drops only 5 and
  // 8, so it covers engine 4 and records without an engine.
  const struct {
    CleaningRange range;
    const char* remaining;
  } cases[] = {
      {{CleaningRange::Kind::All}, "1 6"},
      {{CleaningRange::Kind::Engine, 1}, "1 2 3 4 5 6 7 8 9"},
      {{CleaningRange::Kind::Engine, 4}, "1 2 3 4 5 6 7 9 10"},
      // Region 5: engines 1 and 2, and records without an engine.
      {{CleaningRange::Kind::Category, 0, 5, 0}, "1 2 4 6 7 8 9"},
      // Industry 8: engines 2 and 3.
      {{CleaningRange::Kind::Category, 0, 0, 8}, "1 2 4 6 7 8 9 10"},
      {{CleaningRange::Kind::Category, 0, -1, -1}, "1 2 3 4 6 7 9 10"},
      // A category range that names no category is all records.
      {{CleaningRange::Kind::Category, 0, 0, 0}, "1 6"},
  };
  for (const auto& c : cases) {
    CleaningStore store;
    for (const auto& [id, engine, name] : records) {
      store.Add(id, engine, {{"name", name}});
    }
    Filter(store, "name", c.range);
    EXPECT_EQ(store.Column("id"), c.remaining)
        << static_cast<int>(c.range.kind) << " " << c.range.engineId << " " << c.range.regionId
        << " " << c.range.industryId;
  }
}

// With no group, only the opening text is reported, engine counts stay at 99 and cominfo's indexes
// are as they were before the run.
TEST(DuplicateFilter, NoDuplicateChangesNothing) {
  CleaningStore store;
  store.Add(1, 1, {{"name", "甲"}});
  store.Add(2, 2, {{"name", "乙"}});
  const std::string indexes = store.Indexes();
  RecordingProgress progress;
  const DuplicateFilterResult result =
      FilterDuplicates(store.stores(), {"name", {}, false}, progress);
  EXPECT_EQ(result.groups, 0);
  EXPECT_EQ(result.removed, 0);
  EXPECT_EQ(store.ResultCount(1), 99);
  EXPECT_EQ(progress.texts, std::vector<std::string>{"正在查询重复记录"});
  EXPECT_EQ(store.Indexes(), indexes);
}

TEST(DuplicateFilter, NormalisedComparesContactValuesAsTheyAreCleaned) {
  const struct {
    const char* column;
    std::vector<const char*> values;
    const char* remaining;
  } cases[] = {
      {"email", {"A@QQ.com", "a(at)qq.com", "b@qq.com", "a@qq.com"}, "1 3"},
      {"tel", {"(0755)12345678", "0755-12345678", "0755 1234 5678", "0755-87654321"}, "1 4"},
      {"url", {"www.Szled.cn", "http://www.szled.cn/", "http://www.szled.cn/A"}, "1 3"},
      // Without a normaliser the column compares as stored.
      {"name", {"甲", "甲 ", "甲"}, "1 2"},
  };
  for (const auto& c : cases) {
    CleaningStore store;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      store.Add(static_cast<std::int64_t>(i + 1), 1, {{c.column, c.values[i]}});
    }
    const std::string indexes = store.Indexes();
    Filter(store, c.column, {}, true);
    EXPECT_EQ(store.Column("id"), c.remaining) << c.column;
    // The index list is checked for each column, so a normalised run also leaves no index behind.
    EXPECT_EQ(store.Indexes(), indexes);
  }
}

// Questions 1, 501 and 700 fall while groups are read, and 701 falls just before the deletion.
// Each run reports zero groups and removals and leaves records, counts and indexes as they were.
TEST(DuplicateFilter, ACancelLeavesEveryRecordInPlace) {
  // 700 groups of three: the groups are read in two slices, then 1,400 records deleted in
  // one slice. The progress is asked before each group and before the deletion.
  for (const int cancelFrom : {1, 501, 700, 701}) {
    CleaningStore store;
    for (int group = 0; group < 700; ++group) {
      for (int copy = 0; copy < 3; ++copy) {
        store.Add(group * 3 + copy + 1, 1, {{"tel", std::to_string(group)}});
      }
    }
    const std::string ids = store.Column("id");
    const std::string indexes = store.Indexes();
    RecordingProgress progress(cancelFrom);
    const DuplicateFilterResult result =
        FilterDuplicates(store.stores(), {"tel", {}, false}, progress);
    EXPECT_TRUE(result.cancelled) << cancelFrom;
    EXPECT_EQ(result.groups, 0);
    EXPECT_EQ(result.removed, 0);
    EXPECT_EQ(store.Column("id"), ids) << cancelFrom;
    EXPECT_EQ(store.ResultCount(1), 99);
    EXPECT_EQ(store.Indexes(), indexes);
  }
  CleaningStore store;
  for (int id = 1; id <= 4; ++id) {
    store.Add(id, 1, {{"tel", "0"}});
  }
  RecordingProgress progress(3);  // asked once for the group, once for the deletion
  // Cancel from 3 never fires because only two questions come, so the deletion completes and ids 2
  // to 4 go.
  EXPECT_EQ(FilterDuplicates(store.stores(), {"tel", {}, false}, progress).removed, 3);
  EXPECT_EQ(store.Column("id"), "1");
}

// Integer columns, empty or unknown names and SQL text in the column name each throw
// invalid_argument before anything is deleted or recounted.
TEST(DuplicateFilter, RefusesAColumnThatIsNoTextColumnAndChangesNothing) {
  CleaningStore store;
  store.Add(1, 1, {{"name", "甲"}});
  store.Add(2, 1, {{"name", "甲"}});
  for (const char* column : {"id", "engineid", "loaddate", "favid", "", "nosuch",
                             "name) from cominfo; --", "name,tel"}) {
    EXPECT_THROW(Filter(store, column), std::invalid_argument) << column;
  }
  EXPECT_EQ(store.Column("id"), "1 2");
  EXPECT_EQ(store.ResultCount(1), 99);
}

// Only cominfo captions naming a text column are offered, so loaddate and the urlkey row are left
// out. Rows inserted out of order come back as ids 1, 5 and 11, and Tel returns as tel.
TEST(DuplicateFilter, FieldChoicesAreTheCompanyTextColumnsInTableOrder) {
  CleaningStore store;
  const std::tuple<int, const char*, const char*, const char*> rows[] = {
      {11, "cominfo", "公司网址", "url"},
      {1, "cominfo", "公司名称", "name"},
      {30, "cominfo", "入库时间", "loaddate"},
      {101, "urlkey", "链接内忽略的标签", nullptr},
      {5, "cominfo", "电话", "Tel"}};
  for (const auto& [id, table, caption, column] : rows) {
    // A null column pointer is stored as SQL null in comname.
    store.stores().Exec(store::StoreId::Engine,
                        "insert into fieldcaption(id, tablename, fieldcaption, comname)"
                        " values(?, ?, ?, ?)",
                        {std::int64_t{id}, std::string(table), std::string(caption),
                         column ? store::SqlValue(std::string(column)) : store::SqlValue()});
  }
  const std::vector<FieldChoice> choices = DuplicateFieldChoices(store.stores());
  ASSERT_EQ(choices.size(), 3U);
  EXPECT_EQ(choices[0].caption, "公司名称");
  EXPECT_EQ(choices[0].column, "name");
  EXPECT_EQ(choices[1].caption, "电话");
  EXPECT_EQ(choices[1].column, "tel");
  EXPECT_EQ(choices[2].column, "url");
}

}  // namespace
}  // namespace qorvane::records
