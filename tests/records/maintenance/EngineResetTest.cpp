// Clearing one engine, a category or the keyword engines: the right records go, the others
// stay, and the engines concerned start their next search from the first page.

#include <gtest/gtest.h>

#include <string>

#include "records/maintenance/EngineReset.h"
#include "support/StoreDump.h"
#include "support/StoreFixture.h"

namespace qorvane::records {
namespace {

using store::StoreId;

constexpr const char* kSearched = "3 2 4 1 9";

// Region 5 and industry 8; engines 1 and 2 listed under region 5 (2 also under industry 8),
// engine 3 elsewhere in industry 8, keyword engines 4 and 5 (5 filed under region 5 too).
// Every engine has searched (finished, 2 records, pages 4 of 9 done) and holds 2 records.
class SearchedEngines {
 public:
  SearchedEngines() {
    stores().Exec(StoreId::Engine, "insert into dqb(id, name) values(5, '华东')", {});
    stores().Exec(StoreId::Engine, "insert into hyb(id, name) values(8, '机械')", {});
    const struct {
      int id, bz, dq, hy;
    } engines[] = {{1, 0, 5, 0}, {2, 0, 5, 8}, {3, 0, 6, 8}, {4, 1, 0, 0}, {5, 1, 5, 0}};
    for (const auto& e : engines) {
      stores().Exec(StoreId::Engine,
                    "insert into engine(id, name, bz, dq, hy, zt, resultcount, wcpage, PageIndex,"
                    " pagecount) values(?, ?, ?, ?, ?, 3, 2, 4, 1, 9)",
                    {std::int64_t{e.id}, "站" + std::to_string(e.id), std::int64_t{e.bz},
                     std::int64_t{e.dq}, std::int64_t{e.hy}});
      for (const char* name : {"甲公司", "乙公司"}) {
        stores().Exec(StoreId::Company,
                      "insert into cominfo(name, notefrom, engineid) values(?, 'http://a/', ?)",
                      {std::string(name), std::int64_t{e.id}});
      }
    }
  }

  store::Stores& stores() { return fixture_.Stores(); }

  // "zt resultcount wcpage PageIndex pagecount" of an engine.
  std::string Progress(int id) {
    const store::Query row = stores().OpenMainQuery(
        "select zt, resultcount, wcpage, PageIndex, pagecount from engine where id=?",
        {std::int64_t{id}});
    std::string text;
    for (int i = 0; i < 5; ++i) {
      text += (i == 0 ? "" : " ") + row.Text(i);
    }
    return text;
  }
  // The engines that still hold records, as a text like "235".
  std::string WithRecords() {
    std::string ids;
    for (int id = 1; id <= 5; ++id) {
      if (stores()
              .OpenCompanyQuery("select count(*) from cominfo where engineid=?", {std::int64_t{id}})
              .Int(0) == 2) {
        ids += std::to_string(id);
      }
    }
    return ids;
  }
  // The engines whose progress is still that of their search.
  std::string Untouched() {
    std::string ids;
    for (int id = 1; id <= 5; ++id) {
      if (Progress(id) == kSearched) {
        ids += std::to_string(id);
      }
    }
    return ids;
  }
  std::string Dump() {
    return test::DumpStore(stores().Db(StoreId::Engine)) +
           test::DumpStore(stores().Db(StoreId::Company));
  }

 private:
  test::StoreFixture fixture_{false};
};

TEST(EngineReset, ClearingAnEngineTakesItsRecordsAndRestartsItsSearch) {
  SearchedEngines store;
  // One after the other, so each step also shows what it left alone.
  const struct {
    int engine;
    const char* progress;  // a keyword engine's page count becomes 1, "unknown"
    const char* withRecords;
    const char* untouched;
  } steps[] = {{1, "0 0 0 0 9", "2345", "2345"}, {4, "0 0 0 0 1", "235", "235"}};
  for (const auto& step : steps) {
    const ResetResult result = ClearEngine(store.stores(), step.engine);
    ASSERT_TRUE(result.Done()) << result.refusal;
    EXPECT_EQ(result.recordsRemoved, 2) << step.engine;
    EXPECT_EQ(result.enginesReset, 1) << step.engine;
    EXPECT_EQ(store.Progress(step.engine), step.progress);
    EXPECT_EQ(store.WithRecords(), step.withRecords);
    EXPECT_EQ(store.Untouched(), step.untouched);
  }
}

TEST(EngineReset, ClearingAnEngineWithoutRecordsStillRestartsItsSearch) {
  SearchedEngines store;
  ASSERT_TRUE(ClearEngine(store.stores(), 2).Done());
  store.stores().Exec(StoreId::Engine, "update engine set zt=2, wcpage=7 where id=2", {});
  const ResetResult again = ClearEngine(store.stores(), 2);
  ASSERT_TRUE(again.Done());
  EXPECT_EQ(again.recordsRemoved, 0);
  EXPECT_EQ(store.Progress(2), "0 0 0 0 9");
}

TEST(EngineReset, ResettingACategoryTakesItsEnginesRecordsAndRestartsItsListedEngines) {
  const struct {
    store::CategoryRecord category;
    std::int64_t recordsRemoved;
    int enginesReset;
    const char* withRecords;
    const char* untouched;
  } cases[] = {
      // The keyword engine filed under the region loses its records but is no row of the
      // region's list, so its search state stays.
      {{5, "华东", 0, store::kKindRegion}, 6, 2, "34", "345"},
      {{8, "机械", 0, store::kKindIndustry}, 4, 2, "145", "145"},
  };
  for (const auto& c : cases) {
    SearchedEngines store;
    const ResetResult result = ResetCategory(store.stores(), c.category);
    ASSERT_TRUE(result.Done()) << result.refusal;
    EXPECT_EQ(result.recordsRemoved, c.recordsRemoved) << c.category.name;
    EXPECT_EQ(result.enginesReset, c.enginesReset) << c.category.name;
    EXPECT_EQ(store.WithRecords(), c.withRecords) << c.category.name;
    EXPECT_EQ(store.Untouched(), c.untouched) << c.category.name;
  }
}

TEST(EngineReset, ResettingTheKeywordEnginesRestartsThemAll) {
  SearchedEngines store;
  const ResetResult result = ResetKeywordEngines(store.stores());
  ASSERT_TRUE(result.Done());
  EXPECT_EQ(result.recordsRemoved, 4);
  EXPECT_EQ(result.enginesReset, 2);
  EXPECT_EQ(store.WithRecords(), "123");
  EXPECT_EQ(store.Untouched(), "123");
  EXPECT_EQ(store.Progress(4), "0 0 0 0 1");
  EXPECT_EQ(store.Progress(5), "0 0 0 0 1");
}

TEST(EngineReset, AnUnknownEngineOrCategoryIsRefusedAndChangesNothing) {
  SearchedEngines store;
  const std::string before = store.Dump();
  const struct {
    const char* what;
    ResetResult result;
    const char* refusal;
  } cases[] = {
      {"engine", ClearEngine(store.stores(), 99), "no engine with id 99"},
      {"region", ResetCategory(store.stores(), {99, "", 0, store::kKindRegion}),
       "no region category with id 99"},
      // 5 is a region, not an industry.
      {"industry", ResetCategory(store.stores(), {5, "", 0, store::kKindIndustry}),
       "no industry category with id 5"},
      {"root", ResetCategory(store.stores(), {0, "", 0, store::kKindRegion}),
       "no region category with id 0"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.result.Done()) << c.what;
    EXPECT_EQ(c.result.refusal, c.refusal);
  }
  EXPECT_EQ(store.Dump(), before);
}

}  // namespace
}  // namespace qorvane::records
