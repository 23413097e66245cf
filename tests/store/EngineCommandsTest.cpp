/*
 * Exercises the commands that change a loaded EngineList and the stores together: deleting a row's
 * engine, moving a row's engine to another category, and joining and parsing id lists. The fixture
 * inserts engines 3, 4 and 7 into region 5 with sort equal to their id, adds one company record
 * for engine 4, and loads the region-5 list, so every test starts with rows 3, 4, 7 in that order.
 * ListedIds and Captions read the list's rows back, and Count reads one number from either store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/EngineCatalogue.h"
#include "store/EngineCommands.h"
#include "support/StoreFixture.h"

namespace qorvane::store {
namespace {

// Three engines of region 5, listed as the category list shows them.
class EngineCommands : public ::testing::Test {
 protected:
  EngineCommands() {
    for (const int id : {3, 4, 7}) {
      stores().Exec(StoreId::Engine,
                    "insert into engine(id, name, bz, hy, dq, sort) values(?, ?, 0, 0, 5, ?)",
                    {std::int64_t{id}, "站" + std::to_string(id), std::int64_t{id}});
    }
    stores().Exec(StoreId::Company, "insert into cominfo(name, engineid) values('某公司', 4)", {});
    // sort equal to id makes the loaded order 3, 4, 7.
    list_.Load(stores(), {0, 5, false, ""}, "", true);
  }

  std::vector<int> ListedIds() const {
    std::vector<int> ids;
    for (const EngineRow& row : list_.Rows()) {
      ids.push_back(row.engine.ID);
    }
    return ids;
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const EngineRow& row : list_.Rows()) {
      captions.push_back(row.caption);
    }
    return captions;
  }
  // Returns the first column of the first row as an integer, which suits count(*) queries on
  // either store.
  std::int64_t Count(StoreId store, const std::string& sql) {
    return stores().OpenQuery(store, sql).Int(0);
  }

  Stores& stores() { return fixture_.Stores(); }
  test::StoreFixture fixture_{false};
  EngineList list_{false};
};

TEST_F(EngineCommands, DeletingARowTakesItsStoredEngineButNotItsRecords) {
  ASSERT_EQ(ListedIds(), (std::vector<int>{3, 4, 7}));
  // Row index 1 is engine 4. Deleting it removes the row and the stored engine, and the remaining
  // captions are renumbered 1, 2.
  EXPECT_TRUE(DeleteEngineRow(stores(), list_, 1));
  EXPECT_EQ(ListedIds(), (std::vector<int>{3, 7}));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"  1", "  2"}));
  EXPECT_EQ(Count(StoreId::Engine, "select count(*) from engine where id=4"), 0);
  // Engine 4's company record is not removed with the engine.
  EXPECT_EQ(Count(StoreId::Company, "select count(*) from cominfo where engineid=4"), 1);

  // -1 and 2 (past the two remaining rows) are refused with false, and the engine table keeps its
  // two rows.
  for (const int missing : {-1, 2}) {
    EXPECT_FALSE(DeleteEngineRow(stores(), list_, missing)) << missing;
  }
  EXPECT_EQ(Count(StoreId::Engine, "select count(*) from engine"), 2);
}

TEST_F(EngineCommands, AMovedRowLeavesTheListAndTheRestIsRenumbered) {
  const CategoryRecord sameRegion{5, "广东", 0, kKindRegion};
  // Moving to the region the list already shows reports Unchanged and keeps the row where it is.
  EXPECT_EQ(MoveEngineRowToCategory(stores(), list_, 0, sameRegion), MoveResult::Unchanged);
  EXPECT_EQ(ListedIds(), (std::vector<int>{3, 4, 7}));

  const CategoryRecord industry{12, "机械", 0, kKindIndustry};
  // Moving to industry 12 stores hy=12 and dq=0 for engine 3. The row leaves the region-5 list and
  // the rest is renumbered.
  EXPECT_EQ(MoveEngineRowToCategory(stores(), list_, 0, industry), MoveResult::Moved);
  EXPECT_EQ(ListedIds(), (std::vector<int>{4, 7}));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"  1", "  2"}));
  EXPECT_EQ(Count(StoreId::Engine, "select count(*) from engine where id=3 and hy=12 and dq=0"), 1);

  // Index 5 is past the rows: NotFound, and the list is untouched.
  EXPECT_EQ(MoveEngineRowToCategory(stores(), list_, 5, industry), MoveResult::NotFound);
  EXPECT_EQ(ListedIds(), (std::vector<int>{4, 7}));
}

TEST(EngineIdList, JoinedIdsReadBackAsTheyWere) {
  // The cases cover an empty list, one id, an unsorted list and the extremes 0 and INT_MAX. Each
  // joined text has no spaces and parses back to the same ids in the same order.
  const std::vector<std::vector<int>> cases = {{}, {7}, {3, 12, 4}, {0, 2147483647}};
  for (const std::vector<int>& ids : cases) {
    const std::string joined = JoinIdList(ids);
    EXPECT_EQ(joined.find(' '), std::string::npos) << joined;
    EXPECT_EQ(ParseIdList(joined), ids) << joined;
  }
  EXPECT_EQ(JoinIdList({3, 12, 4}), "3,12,4");
}

}  // namespace
}  // namespace qorvane::store
