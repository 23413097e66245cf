// The keys users expect, typed at the shown window: F5 and Esc start and stop a search,
// Del and Ctrl+C/Ctrl+V work on the engine list that has the focus and leave other
// widgets' keys alone.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "app/ui/MainWindowFixture.h"
#include "base/ui/MessageBox.h"
#include "support/DemoServer.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::ui::test {
namespace {

class Shortcuts : public ::testing::Test {
 protected:
  // Points the engines at the demo server, then shows and activates the window so key clicks reach
  // its shortcuts, with the demo category selected.
  void SetUp() override {
    server_.PointEnginesHere(fixture_.stores.Stores());
    window_ = &fixture_.Open();
    // Turned off so a finished search runs no follow-up action during these tests.
    window_->State().settings.afterSearchActionOn = false;
    window_->show();
    // Key events need an active window; waiting for activation keeps the first key click from
    // being lost.
    QApplication::setActiveWindow(window_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
    ASSERT_TRUE(fixture_.SelectCategory(demo::DemoCategory().id));
  }
  void TearDown() override {
    // Stops any search a test left running before the held page is released.
    if (window_->IsSearching()) {
      window_->StopSearch();
    }
    server_.Release();
  }
  QTableView* Engines() { return fixture_.Find<QTableView>("lsvYX"); }
  // Focuses the engine list and selects a row; Del and Ctrl+C/V act on engines only when this list
  // has the focus.
  void FocusEngineRow(int row) {
    Engines()->setFocus();
    fixture_.SelectEngineRow(row);
    ASSERT_TRUE(Engines()->hasFocus());
  }

  qorvane::test::DemoServer server_;
  MainWindowFixture fixture_;
  MainWindow* window_ = nullptr;
};

TEST_F(Shortcuts, F5StartsASearchAndEscStopsIt) {
  // Holding the first list page keeps the search that F5 starts running until it is checked.
  server_.Hold("/gb/list_1.htm");
  // Esc with no search running does nothing.
  QTest::keyClick(window_, Qt::Key_Escape);
  EXPECT_FALSE(window_->IsSearching());
  QTest::keyClick(window_, Qt::Key_F5);
  ASSERT_TRUE(window_->IsSearching());
  QTest::keyClick(window_, Qt::Key_Escape);
  EXPECT_FALSE(window_->IsSearching());
}

TEST_F(Shortcuts, DelAsksToDeleteTheFocusedListsEngineOnly) {
  const int engines = window_->State().categoryEngines.Count();
  // With focus on the category tree, Del must ask nothing, so no message box text is recorded.
  fixture_.Find<QTreeWidget>("trvSort")->setFocus();
  QTest::keyClick(window_, Qt::Key_Delete);
  EXPECT_EQ(MessageBox::LastText(), "");

  FocusEngineRow(0);
  // Answering No leaves the engine count unchanged.
  MessageBox::setNextAnswer(MessageBox::Answer::No);
  QTest::keyClick(window_, Qt::Key_Delete);
  EXPECT_EQ(MessageBox::LastText(), "您确定要删除该记录吗?");
  EXPECT_EQ(window_->State().categoryEngines.Count(), engines);

  MessageBox::setNextAnswer(MessageBox::Answer::Yes);
  QTest::keyClick(window_, Qt::Key_Delete);
  EXPECT_EQ(window_->State().categoryEngines.Count(), engines - 1);
}

TEST_F(Shortcuts, CtrlCAndCtrlVCopyAndPasteTheFocusedEngine) {
  const store::EngineList& list = window_->State().categoryEngines;
  const int engines = list.Count();
  FocusEngineRow(1);
  // Ctrl+C puts the focused row's engine ID in the copy slot.
  QTest::keyClick(window_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(window_->State().engineCopySlot, list.Rows()[1].engine.ID);
  // Ctrl+V appends a copy with the same name at the end of the list.
  QTest::keyClick(window_, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(list.Count(), engines + 1);
  EXPECT_EQ(list.Rows().back().engine.NAME, list.Rows()[1].engine.NAME);

  // In the keyword edit the keys edit its text, not the engines.
  ASSERT_TRUE(fixture_.SelectCategory(-1));
  const int keywordEngines = window_->State().keywordEngines.Count();
  auto* keyword = fixture_.Find<QLineEdit>("edtKey");
  keyword->setFocus();
  keyword->selectAll();
  QTest::keyClick(window_, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(window_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window_->State().keywordEngines.Count(), keywordEngines);
  // The copy slot still holds the engine copied earlier.
  EXPECT_EQ(window_->State().engineCopySlot, list.Rows()[1].engine.ID);
}

}  // namespace
}  // namespace qorvane::ui::test
