/*
 * Runs the engine catalogue against a real engine store built by the fixture. It checks which
 * engines a selection returns and in what order, how a single engine loads with its templates, the
 * state, caption and page-count cell texts, deleting an engine, the picker rows, and EngineList's
 * checking, reordering and renumbering. The constructor seeds the same six engines before every
 * TEST_F, so all expectations rest on those rows. Ids reduces a LoadEngines result to engine ids
 * in returned order, so a comparison checks order as well as membership.
 */
#include <gtest/gtest.h>

#include "store/Cipher.h"
#include "store/EngineCatalogue.h"
#include "store/EngineList.h"
#include "support/StoreFixture.h"

namespace qorvane::store {
namespace {

// Used both to encipher test data and to load it back; the deciphered ComName only matches because
// the same key is used on both sides.
constexpr std::string_view kKey = "7D3A91C4E25B8F06";

class Catalogue : public ::testing::Test {
 protected:
  // Three region-5 engines, two of which share sort 1 so that their names decide between them; one
  // industry-12 engine; and two keyword engines with bz 1. The selection cases below depend on
  // exactly these values.
  Catalogue() {
    // id, name, bz, hy, dq, sort
    AddEngine(3, "丙站", 0, 0, 5, 2);
    AddEngine(7, "甲站", 0, 0, 5, 1);
    AddEngine(4, "乙站", 0, 0, 5, 1);
    AddEngine(9, "行业站", 0, 12, 0, 0);
    AddEngine(11, "关键字站", 1, 0, 0, 0);
    AddEngine(12, "另一关键字站", 1, 0, 0, 0);
  }

  // pagecount 12, wcpage 3 and pagecs 'pc' are fixed in the SQL for every engine, which is where
  // the "3/12" cell, the picker's pagecount 12 and the pagecs expectation come from.
  void AddEngine(int id, const std::string& name, int bz, int hy, int dq, int sort) {
    stores().Exec(StoreId::Engine,
                  "insert into engine(id, name, bz, hy, dq, sort, pagecount, wcpage, pagecs) "
                  "values(?, ?, ?, ?, ?, ?, 12, 3, 'pc')",
                  {std::int64_t{id}, name, std::int64_t{bz}, std::int64_t{hy}, std::int64_t{dq},
                   std::int64_t{sort}});
  }

  std::vector<int> Ids(const EngineSelection& selection) {
    std::vector<int> ids;
    for (const Engine& engine : LoadEngines(stores(), selection, kKey)) {
      ids.push_back(engine.ID);
    }
    return ids;
  }

  Stores& stores() { return fixture_.Stores(); }
  test::StoreFixture fixture_{false};
};

TEST_F(Catalogue, SelectsTheEnginesOfANodeOrderedBySortThenName) {
  struct Case {
    EngineSelection selection;
    std::vector<int> expected;
  };
  // The fields are industry id, region id, a keyword flag and task engine ids. Trace of the -2
  // case with "3,7,11": engine 11 is dropped, engine 7 (sort 1) comes before engine 3 (sort 2)
  // whatever the list order, and the result is {7, 3}. With region -1, even a listed category
  // engine is not returned.
  const Case cases[] = {
      {{0, 5, false, ""}, {7, 4, 3}},  // sort 1 ("甲站" before "乙站" in pinyin order), then 2
      {{12, 0, false, ""}, {9}},
      {{0, 0, true, ""}, {11, 12}},
      {{0, 0, false, ""}, {}},             // a root node (id 0) lists nothing
      {{0, -2, false, ""}, {}},            // schedule node without scheduled engines
      {{0, -2, false, "3,7,11"}, {7, 3}},  // keyword engine 11 is not a category engine
      {{0, -2, false, "x,,9"}, {9}},       // ids that are no number are left out
      {{0, -1, false, "3"}, {}},
  };
  for (const Case& c : cases) {
    // The message prints the selection so that a failing case can be told apart.
    EXPECT_EQ(Ids(c.selection), c.expected) << c.selection.industryId << "/" << c.selection.regionId
                                            << "/" << c.selection.taskEngineIds;
  }
}

TEST_F(Catalogue, LoadsTemplatesDecipheredAndUnescaped) {
  // Only ComName is stored enciphered; ComTel, tabletemplate and cs3 are written plain, so the
  // expectations separate deciphering from the #13/#10 unescaping.
  stores().Exec(StoreId::Engine,
                "update engine set ComName=?, ComTel=?, tabletemplate=?, cs3=?, refererbz=1, "
                "bm=1, cookie='a=1' where id=11",
                {EncipherField("<b>#13#10(.*?)</b>", kKey), std::string("电话：#13#10(.*?)<"),
                 std::string("keep#10as#13is"), std::string("x#10y")});
  // Loaded with the flag true, the engine carries pagecs ('pc'). The same engine loaded with false
  // further down comes back with pagecs empty.
  const Engine keyword = LoadEngine(stores(), 11, true, kKey).value();
  EXPECT_EQ(keyword.ComName, "<b>\r\n(.*?)</b>");
  EXPECT_EQ(keyword.ComTel, "电话：\r\n(.*?)<");
  // tabletemplate keeps its literal #10 and #13; only the field templates get CR/LF.
  EXPECT_EQ(keyword.TABLETEMPLATE, "keep#10as#13is");
  // Column cs3 lands in cs[2], so the array is zero-based.
  EXPECT_EQ(keyword.cs[2], "x\ny");
  EXPECT_EQ(keyword.pagecs, "pc");
  EXPECT_TRUE(keyword.refererbz);
  EXPECT_EQ(keyword.bm, 1);
  EXPECT_EQ(keyword.cookie, "a=1");
  EXPECT_EQ(LoadEngine(stores(), 11, false, kKey)->pagecs, "");
  // An id with no row gives an empty optional rather than an error.
  EXPECT_FALSE(LoadEngine(stores(), 99, false, kKey).has_value());
}

// State codes 0 to 3 have names and any other code gives an empty string. Captions right-align the
// row number in three characters: 1 becomes "  1" and 100 fills the width.
TEST(EngineCells, StateNamesCaptionsAndPageCounts) {
  EXPECT_EQ(EngineStateName(0), "待搜索");
  EXPECT_EQ(EngineStateName(1), "搜索中");
  EXPECT_EQ(EngineStateName(2), "搜索暂停");
  EXPECT_EQ(EngineStateName(3), "搜索完成");
  EXPECT_EQ(EngineStateName(4), "");
  EXPECT_EQ(RowCaption(1), "  1");
  EXPECT_EQ(RowCaption(42), " 42");
  EXPECT_EQ(RowCaption(100), "100");

  struct Case {
    int wcpage;
    int pagecount;
    bool keywordList;
    std::string expected;
  };
  // In a keyword list a pagecount of 0 or 1 shows as unknown after wcpage. Outside keyword lists
  // the stored count shows as it is, even 0.
  const Case cases[] = {
      {0, 1, true, "0/未知"}, {3, 12, true, "3/12"}, {0, 0, true, "0/未知"},
      {4, 0, false, "4/0"},   {0, 1, false, "0/1"},
  };
  for (const Case& c : cases) {
    Engine engine;
    engine.wcpage = c.wcpage;
    engine.PAGECOUNT = c.pagecount;
    EXPECT_EQ(PageCountCell(engine, c.keywordList), c.expected);
  }
}

TEST_F(Catalogue, DeletingAnEngineKeepsItsCompanyRecordsButNotItsLastCheck) {
  stores().Exec(StoreId::Company, "insert into cominfo(name, engineid) values('某公司', 3)", {});
  // Engine 4's check row is the control that has to survive deleting engine 3.
  stores().ExecSQL(StoreId::Engine, "insert into enginecheck(engineid, sampled) values(3, 5)");
  stores().ExecSQL(StoreId::Engine, "insert into enginecheck(engineid, sampled) values(4, 5)");
  // The first delete reports true. A second delete of the now absent id reports false.
  EXPECT_TRUE(DeleteEngine(stores(), 3));
  EXPECT_FALSE(DeleteEngine(stores(), 3));
  EXPECT_FALSE(LoadEngine(stores(), 3, false, kKey).has_value());
  // The company record of the deleted engine stays, counted through the company store.
  EXPECT_EQ(stores().OpenCompanyQuery("select count(*) from cominfo where engineid=3").Int(0), 1);
  // A new engine given the freed id must not be compared with the deleted one's check.
  EXPECT_EQ(stores().OpenMainQuery("select group_concat(engineid) from enginecheck").Text(0), "4");
}

TEST_F(Catalogue, PickerListsEveryEngineByKindAndCategory) {
  const std::vector<PickerRow> rows = LoadEnginePicker(stores());
  // All six seeded engines are listed, the keyword ones included.
  ASSERT_EQ(rows.size(), 6U);
  EXPECT_EQ(rows.front().caption, "  1");
  EXPECT_EQ(rows.front().id, 9);  // bz 0, dq 0 comes first
  // Captions number the rows from 1 in picker order, so the sixth row reads "  6".
  EXPECT_EQ(rows.back().caption, "  6");
  EXPECT_EQ(rows.back().pagecount, 12);
}

TEST_F(Catalogue, EngineListRowsCheckingAndReordering) {
  EngineList list(false);
  // The region-5 selection loads engines 7, 4 and 3, as in the first selection case. The trailing
  // true clears the list before loading, and the loaded rows come checked.
  list.Load(stores(), {0, 5, false, ""}, kKey, true);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.CellText(0, EngineColumn::Number), "  1");
  EXPECT_EQ(list.CellText(0, EngineColumn::Name), "甲站");
  EXPECT_EQ(list.CellText(0, EngineColumn::State), "待搜索");
  EXPECT_EQ(list.CellText(0, EngineColumn::PageCount), "3/12");
  EXPECT_TRUE(list.Rows()[2].checked);

  list.SetAllChecked(false);
  EXPECT_FALSE(list.Rows()[1].checked);

  // Moving the first row up or the last row down is refused with nullopt. ReorderAllowed reports
  // the same limits as a pair of up, down.
  EXPECT_EQ(list.MoveRow(stores(), 0, true), std::nullopt);
  EXPECT_EQ(list.MoveRow(stores(), 2, false), std::nullopt);
  EXPECT_EQ(list.ReorderAllowed(0), std::make_pair(false, true));
  EXPECT_EQ(list.ReorderAllowed(2), std::make_pair(true, false));
  // Row 2 (engine 3) moves up and trades places with engine 4; the returned value is its new
  // index, 1.
  EXPECT_EQ(list.MoveRow(stores(), 2, true), 1);
  EXPECT_EQ(list.Rows()[1].engine.ID, 3);
  EXPECT_EQ(list.Rows()[1].caption, "  2");  // the numbers stay in order
  EXPECT_EQ(list.Rows()[2].caption, "  3");
  // The two exchanged engines got their new positions; the order reloads the same way.
  EXPECT_EQ(stores().OpenMainQuery("select sort from engine where id=3").Int(0), 1);
  EXPECT_EQ(stores().OpenMainQuery("select sort from engine where id=4").Int(0), 2);

  list.Remove(0);
  // The captions are checked after Renumber has run on the two rows left by Remove.
  list.Renumber();
  EXPECT_EQ(list.CellText(0, EngineColumn::Number), "  1");
  EXPECT_EQ(list.CellText(1, EngineColumn::Number), "  2");
}

TEST_F(Catalogue, LoadingWithoutClearingAppendsAndNumbersOn) {
  EngineList list(true);
  list.Load(stores(), {0, 0, true, ""}, kKey, true);
  // The second load with false appends the same two keyword engines instead of replacing them: 2 +
  // 2 = 4 rows, numbered on to "  4". FindEngine(12) returns 1, the first row that holds id 12,
  // not row 3.
  list.Load(stores(), {0, 0, true, ""}, kKey, false);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.CellText(3, EngineColumn::Number), "  4");
  EXPECT_EQ(list.FindEngine(12), 1);
}

}  // namespace
}  // namespace qorvane::store
