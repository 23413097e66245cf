/*
 * Tests the main window's engine lists against real stores. Each test opens a window through
 * MainWindowFixture and selects the demo category, whose list must hold at least three engines. It
 * then fires actions by object name and checks three things: the rows of store::EngineList, the
 * model of the "lsvYX" table that shows them, and the engine store itself through SQL. The helpers
 * read the category list, that table's model and the engine IDs in row order.
 */
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/ui/MainWindowFixture.h"
#include "base/ui/MessageBox.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::ui::test {
namespace {

class EngineLists : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = &fixture_.Open();
    // An ASSERT in SetUp ends the test at once. The tests below rely on row 1 and on a last row
    // distinct from rows 0 and 1, so the three-row minimum is checked here once.
    ASSERT_TRUE(fixture_.SelectCategory(demo::DemoCategory().id));
    ASSERT_GE(List().Count(), 3);
  }

  store::EngineList& List() { return window_->State().categoryEngines; }
  // Looks the table up by object name on every call and returns whatever model it holds at that
  // moment.
  QAbstractItemModel* Model() { return fixture_.Find<QTableView>("lsvYX")->model(); }
  // Collects the engine IDs in the list's row order, so a test can compare the whole order before
  // and after a move.
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (const auto& row : List().Rows()) {
      ids.push_back(row.engine.ID);
    }
    return ids;
  }

  MainWindowFixture fixture_;
  MainWindow* window_ = nullptr;
};

TEST_F(EngineLists, TheKeywordRootSwitchesToTheKeywordPage) {
  auto* pages = fixture_.Find<QTabWidget>("enginePages");
  // The node with id -1 is the keyword root. Selecting it switches the tab widget to page 1 and
  // makes the keyword list current, compared here by address.
  ASSERT_TRUE(fixture_.SelectCategory(-1));
  EXPECT_EQ(pages->currentIndex(), 1);
  EXPECT_EQ(&window_->State().CurrentEngineList(), &window_->State().keywordEngines);
  // The category list keeps what it showed.
  EXPECT_GE(List().Count(), 3);
  // Going back to the category restores page 0, and the current list is again the same category
  // list object.
  ASSERT_TRUE(fixture_.SelectCategory(demo::DemoCategory().id));
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_EQ(&window_->State().CurrentEngineList(), &List());
}

TEST_F(EngineLists, TheListShowsItsColumnsAndChecks) {
  // Column 0 shows the 1-based row number padded to "  1" and carries the check box; column 1
  // shows the engine's NAME. Rows start checked.
  EXPECT_EQ(Model()->headerData(1, Qt::Horizontal).toString(), "引擎名称");
  EXPECT_EQ(Model()->index(0, 0).data().toString(), "  1");
  EXPECT_EQ(Model()->index(0, 1).data().toString().toStdString(), List().Rows()[0].engine.NAME);
  EXPECT_EQ(Model()->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);

  // Clear-all unchecks every row in the list state, and the model reports each row as Unchecked.
  fixture_.Action("actClearAll")->trigger();
  for (const auto& row : List().Rows()) {
    EXPECT_FALSE(row.checked);
  }
  EXPECT_EQ(Model()->index(1, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
  // A check set through the model is written back to that row's checked flag in the list.
  Model()->setData(Model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
  EXPECT_TRUE(List().Rows()[1].checked);
  fixture_.Action("actCheckAll")->trigger();
  for (const auto& row : List().Rows()) {
    EXPECT_TRUE(row.checked);
  }
}

// Row 0 leaves "up" disabled. The number column is positional, so after a move it still reads 1
// and 2 while the IDs swap. For example, IDs [a, b, c] become [b, a, c].
TEST_F(EngineLists, MovingUpAndDownFollowsTheEndsAndStoresPositions) {
  QAction* up = fixture_.Action("tbUp");
  QAction* down = fixture_.Action("tbDown");
  const std::vector<int> before = Ids();

  fixture_.SelectEngineRow(0);
  EXPECT_FALSE(up->isEnabled());
  EXPECT_TRUE(down->isEnabled());
  // The action is triggered while disabled to show that the handler itself also refuses to move
  // the first row.
  up->trigger();  // even when triggered, the first row stays
  EXPECT_EQ(Ids(), before);

  down->trigger();
  EXPECT_EQ(Model()->index(0, 0).data().toString(), "  1");
  EXPECT_EQ(Model()->index(1, 0).data().toString(), "  2");
  std::vector<int> expected = before;
  std::swap(expected[0], expected[1]);
  EXPECT_EQ(Ids(), expected);
  EXPECT_TRUE(up->isEnabled());
  // Count returns the first column of the first result row. Here that is the stored sort value,
  // not a count: the engine now in position 1 has sort 1, and the one now first has sort 0.
  EXPECT_EQ(fixture_.Count(store::StoreId::Engine,
                           "select sort from engine where id=" + std::to_string(expected[1])),
            1);
  EXPECT_EQ(fixture_.Count(store::StoreId::Engine,
                           "select sort from engine where id=" + std::to_string(expected[0])),
            0);

  // On the last row the states reverse: "down" is disabled and "up" is enabled.
  fixture_.SelectEngineRow(List().Count() - 1);
  EXPECT_FALSE(down->isEnabled());
  EXPECT_TRUE(up->isEnabled());
}

TEST_F(EngineLists, DeletingAnEngineAsksAndKeepsItsRecords) {
  const int id = List().Rows()[1].engine.ID;
  // Adds a company record that points at the engine about to be deleted, to show that deleting an
  // engine leaves its records in place.
  fixture_.stores.Stores().Exec(store::StoreId::Company,
                                "insert into cominfo(name, engineid) values(?, ?)",
                                {std::string("留下的公司"), std::int64_t{id}});
  const int count = List().Count();
  fixture_.SelectEngineRow(1);

  // The scripted "No" answer must leave the list unchanged; the confirmation text is checked as
  // well.
  MessageBox::setNextAnswer(MessageBox::Answer::No);
  fixture_.Action("actDeleteEngine")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "您确定要删除该记录吗?");
  EXPECT_EQ(List().Count(), count);

  // After "Yes", the engine is gone from the list, from the model and from the engine table. Its
  // cominfo row remains.
  MessageBox::setNextAnswer(MessageBox::Answer::Yes);
  fixture_.Action("actDeleteEngine")->trigger();
  EXPECT_EQ(List().Count(), count - 1);
  EXPECT_EQ(Model()->rowCount(), count - 1);
  EXPECT_FALSE(List().FindEngine(id).has_value());
  EXPECT_EQ(fixture_.Count(store::StoreId::Engine,
                           "select count(*) from engine where id=" + std::to_string(id)),
            0);
  EXPECT_EQ(fixture_.Count(store::StoreId::Company,
                           "select count(*) from cominfo where engineid=" + std::to_string(id)),
            1);
  // The rows after it are numbered on.
  EXPECT_EQ(Model()->index(1, 0).data().toString(), "  2");
}

// Real modal boxes are answered with Return, which presses each box's default button. Both the
// engine delete and the category delete must keep their data when answered this way.
TEST_F(EngineLists, EnterOnADeletingQuestionKeepsTheData) {
  const int id = demo::DemoCategory().id;
  const int count = List().Count();
  const std::int64_t stored = fixture_.Count(store::StoreId::Engine, "select count(*) from engine");
  fixture_.SelectEngineRow(0);
  // The real boxes, answered as a hurried person would: Enter on the default button.
  for (const char* command : {"actDeleteEngine", "actDeleteSort"}) {
    bool asked = false;
    // The watch is armed before the trigger because the modal box blocks inside trigger() until it
    // closes. The asked flag proves that a box really appeared.
    OnNextDialog([&](QDialog& box) {
      asked = true;
      QTest::keyClick(&box, Qt::Key_Return);
    });
    // The watchdog for unanswered boxes may be overdue after the work so far: let it run now,
    // not in the box's first event loop pass.
    QCoreApplication::processEvents();
    fixture_.Action(command)->trigger();
    EXPECT_TRUE(asked) << command;
  }
  // Afterwards the list, the engine table, the category node and its dqb row are all unchanged.
  EXPECT_EQ(List().Count(), count);
  EXPECT_EQ(fixture_.Count(store::StoreId::Engine, "select count(*) from engine"), stored);
  EXPECT_NE(window_->State().categories.FindCategoryNode(id), nullptr);
  EXPECT_EQ(fixture_.Count(store::StoreId::Engine,
                           "select count(*) from dqb where id=" + std::to_string(id)),
            1);
}

// Row commands need a selected row in a non-empty list. actNewSort depends only on which tree node
// is selected.
TEST_F(EngineLists, CommandsThatCannotActAreDisabled) {
  constexpr int kHongKong = 33;  // a region without engines
  const char* rowCommands[] = {"actDeleteEngine", "actCopyEngine", "actExportEngine", "actMoveTo"};
  auto expectRowCommands = [&](bool enabled, const char* where) {
    for (const char* command : rowCommands) {
      EXPECT_EQ(fixture_.Action(command)->isEnabled(), enabled) << command << " " << where;
    }
  };
  expectRowCommands(false, "no row selected");
  fixture_.SelectEngineRow(1);
  expectRowCommands(true, "a row selected");
  // The region kind is given because, without it, the first node in tree order with id 33 would be
  // chosen, whatever its kind.
  ASSERT_TRUE(fixture_.SelectCategory(kHongKong, store::kKindRegion));
  ASSERT_EQ(List().Count(), 0);
  expectRowCommands(false, "an empty list");

  // A new category goes under a region or an industry node, never under the keyword or
  // schedule root.
  const struct {
    int node;
    bool newCategory;
  } nodes[] = {{kHongKong, true}, {0, true}, {-1, false}, {-2, false}};
  for (const auto& node : nodes) {
    ASSERT_TRUE(fixture_.SelectCategory(node.node)) << node.node;
    EXPECT_EQ(fixture_.Action("actNewSort")->isEnabled(), node.newCategory) << node.node;
  }
}

TEST_F(EngineLists, SearchingWithNothingLeftToSearchSaysSo) {
  // With every engine unchecked, nothing is left to search. The search shows a box, answered Ok,
  // and no search starts.
  fixture_.Action("actClearAll")->trigger();
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  fixture_.Action("tbSearch")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "没有待搜索的引擎，请先重置引擎的搜索状态");
  EXPECT_FALSE(window_->IsSearching());
}

TEST_F(EngineLists, DeletingWithoutASelectedRowDoesNothing) {
  const int count = List().Count();
  // With no selection, delete shows no box. LastText stays empty because the fixture's constructor
  // clears it.
  fixture_.Find<QTableView>("lsvYX")->clearSelection();
  fixture_.Action("actDeleteEngine")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "");
  EXPECT_EQ(List().Count(), count);
}

}  // namespace
}  // namespace qorvane::ui::test
