// The search in the window against the demo site on loopback: rows arrive and are saved
// while the search runs, the window refuses to close or change category meanwhile, and
// everything shown is stored after the stop.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

#include "app/ui/MainWindowFixture.h"
#include "app/ui/TipStripWindow.h"
#include "base/ui/MessageBox.h"
#include "store/ui/CategoryTreeItems.h"
#include "support/DemoServer.h"
#include "tools/demo/DemoSeed.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::ui::test {
namespace {

using qorvane::test::DemoServer;

constexpr int kWaitMs = 20000;

class WindowSearch : public ::testing::Test {
 protected:
  // Each test searches the demo category over loopback, with at most 4 threads and no follow-up
  // action after the search.
  void SetUp() override {
    server_.PointEnginesHere(fixture_.stores.Stores());
    window_ = &fixture_.Open();
    window_->State().settings.maxThread = 4;
    window_->State().settings.afterSearchActionOn = false;
    ASSERT_TRUE(fixture_.SelectCategory(demo::DemoCategory().id));
  }

  QString Panel(int panel) {
    // Reads a status panel by its numbered object name; for example, 2 gives StatusPanel2, the
    // found-count panel.
    return fixture_.Find<QLabel>(QStringLiteral("StatusPanel%1").arg(panel).toLatin1())->text();
  }
  // What a stalled search looked like, for the failure message.
  std::string Diagnosis() {
    std::string text = "pages served " + std::to_string(server_.RequestCount()) + ", found " +
                       Panel(2).toStdString() + ", rows in buffer " +
                       std::to_string(window_->Results().Count()) + "; engines:";
    for (const store::EngineRow& row : window_->State().CurrentEngineList().Rows()) {
      text += " " + std::to_string(row.engine.ID) + "=" + row.status + "(" + row.pageCell + ")";
    }
    return text;
  }
  int ShownRows() { return fixture_.Find<QTableView>("lsvResult")->model()->rowCount(); }
  // Counts the rows saved in the company store's cominfo table.
  std::int64_t Stored() {
    return fixture_.Count(store::StoreId::Company, "select count(*) from cominfo");
  }

  // Declared before the fixture, so it is built first and destroyed last, outliving the window
  // that talks to it.
  DemoServer server_;
  MainWindowFixture fixture_;
  MainWindow* window_ = nullptr;
};

TEST_F(WindowSearch, AWholeSearchSavesAndStoresEveryRecord) {
  // Saves every 20 rows; the wait below watches for the first automatic save.
  window_->State().settings.autoSaveCount = 20;
  // One held page keeps the search running, so the automatic save is seen mid-search even
  // on a machine that fetches the whole demo site between two polls.
  server_.Hold("/gb/list_3.htm");
  fixture_.Action("tbSearch")->trigger();
  ASSERT_TRUE(window_->IsSearching());
  EXPECT_FALSE(fixture_.Action("actStart")->isEnabled());
  EXPECT_TRUE(fixture_.Action("tbStop")->isEnabled());

  // At least 20 rows must be stored while the search is still running.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Stored() >= 20; }, kWaitMs)) << Diagnosis();
  EXPECT_TRUE(window_->IsSearching());
  // Lets the held page through so the search can finish.
  server_.Release();

  ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->IsSearching(); }, 60000));
  std::size_t expected = 0;
  // The keyword engine's records are not counted: the test expects a category search to store only
  // the other engines' records.
  const int keywordEngine = demo::DemoCategory().keywordEngineIds.front();
  for (const auto& record : demo::ExpectedDemoRecords(server_.Port())) {
    expected += record.engineId != keywordEngine ? 1 : 0;
  }
  EXPECT_EQ(Stored(), static_cast<std::int64_t>(expected));
  // The found-count panel shows the same total.
  EXPECT_EQ(Panel(2), QStringLiteral("已搜索：%1").arg(expected));
  EXPECT_TRUE(Panel(3).startsWith("搜索用时："));
  EXPECT_TRUE(fixture_.Action("actStart")->isEnabled());
  // The rows of the last batch stay on screen after their save.
  EXPECT_EQ(ShownRows(), static_cast<int>(window_->Results().Count()));
}

TEST_F(WindowSearch, WhileRunningTheWindowRefusesToCloseOrChangeCategory) {
  // One engine at a time, so the first engine's row is the one being searched.
  window_->State().settings.maxSearch = 1;
  server_.Hold("/gb/list_3.htm");
  auto* tree = fixture_.Find<QTreeWidget>("trvSort");
  QTreeWidgetItem* searched = tree->currentItem();
  fixture_.Action("actStart")->trigger();
  ASSERT_TRUE(window_->IsSearching());
  // Waits until rows appear; the first row's number column reads 1.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ShownRows() > 0; }, kWaitMs)) << Diagnosis();
  EXPECT_EQ(fixture_.Find<QTableView>("lsvResult")->model()->index(0, 0).data().toString(), "1");

  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  // While searching, close is refused with a message box answered in advance.
  EXPECT_FALSE(window_->close());
  EXPECT_EQ(MessageBox::LastText(), "正在搜索过程中，不能关闭程序，请先结束搜索");

  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  // SelectCategory reports false: the change is refused and the tree keeps the searched category.
  ASSERT_TRUE(fixture_.SelectCategory(-1) == false);
  EXPECT_EQ(MessageBox::LastText(), "搜索过程中，请不要改变分类");
  EXPECT_EQ(tree->currentItem(), searched);
  // Deleting an engine is disabled during a search.
  EXPECT_FALSE(fixture_.Action("actDeleteEngine")->isEnabled());

  // The engine being searched shows its state in its row.
  const QString state = fixture_.Find<QTableView>("lsvYX")->model()->index(0, 2).data().toString();
  EXPECT_TRUE(state.startsWith("搜索中") || state == "登录中") << state.toStdString();

  // Stopping is immediate, and the first engine's state cell becomes the paused text.
  fixture_.Action("tbStop")->trigger();
  EXPECT_FALSE(window_->IsSearching());
  EXPECT_EQ(window_->State().categoryEngines.CellText(0, store::EngineColumn::State), "搜索暂停");
  const int shown = static_cast<int>(window_->Results().Count());
  EXPECT_GT(shown, 0);
  // Stopping stores every row still in the buffer.
  EXPECT_EQ(Stored(), shown);
  server_.Release();

  EXPECT_TRUE(window_->close());
}

TEST_F(WindowSearch, AClickOnAnotherCategoryWhileRunningLeavesTheListedOneSelected) {
  // Category 33 is matched on both its id and the region kind.
  constexpr int kHongKong = 33;
  window_->State().settings.maxSearch = 1;
  server_.Hold("/gb/list_3.htm");
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
  auto* tree = fixture_.Find<QTreeWidget>("trvSort");
  QTreeWidgetItem* searched = tree->currentItem();
  QTreeWidgetItem* clicked = nullptr;
  for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
    if (NodeOf(*it)->record.id == kHongKong &&
        NodeOf(*it)->record.CategoryKind == store::kKindRegion) {
      clicked = *it;
    }
  }
  ASSERT_NE(clicked, nullptr);
  // Scrolled into view so the item's rectangle is on screen for the click.
  tree->scrollToItem(clicked);
  fixture_.Action("actStart")->trigger();
  ASSERT_TRUE(window_->IsSearching());

  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  // A real mouse click on the item tests the refusal for clicks, not only for SelectCategory.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(clicked).center());
  EXPECT_EQ(MessageBox::LastText(), "搜索过程中，请不要改变分类");
  // Lets queued events run, so any deferred selection change would show before the checks.
  QTest::qWait(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(tree->currentItem(), searched);
  EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{searched});
  EXPECT_EQ(NodeOf(tree->currentItem())->record.id, demo::DemoCategory().id);

  fixture_.Action("tbStop")->trigger();
  server_.Release();
}

TEST_F(WindowSearch, TheClockTicksAndTheWaitIsShownWhileASiteHoldsItsFirstPage) {
  window_->State().settings.maxSearch = 1;
  // The held page must not time out while the test watches.
  window_->State().settings.searchTimeOut = 20;
  server_.Hold("/gb/list_1.htm");
  fixture_.Action("tbSearch")->trigger();
  ASSERT_TRUE(window_->IsSearching());
  EXPECT_EQ(Panel(2), "已搜索：0");

  // A busy machine may skip a second on screen; the text only has to move on.
  const QRegularExpression elapsed(QStringLiteral("^搜索用时：0:00:0([2-9])$"));
  // Waits for an elapsed time of 2 to 9 seconds on screen.
  ASSERT_TRUE(QTest::qWaitFor([&] { return elapsed.match(Panel(3)).hasMatch(); }, kWaitMs))
      << Panel(3).toStdString();
  EXPECT_EQ(window_->Results().Count(), 0U);
  // While the first page is held, the first panel shows the waiting text.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Panel(0) == "等待网站响应…"; }, kWaitMs)) << Diagnosis();
  const QString state = fixture_.Find<QTableView>("lsvYX")->model()->index(0, 2).data().toString();
  EXPECT_TRUE(state.startsWith("搜索中") || state == "登录中") << state.toStdString();

  fixture_.Action("tbStop")->trigger();
  server_.Release();
  EXPECT_FALSE(window_->IsSearching());
}

TEST_F(WindowSearch, TheTipStripCountsTheRecordsAndTurnsItsIconWhileTheSearchRuns) {
  fixture_.Action("actTipStrip")->trigger();
  TipStripWindow* strip = window_->TipStrip();
  ASSERT_TRUE(strip->isVisible());
  auto* label = strip->findChild<QLabel*>("lblTip");
  // Before any search, the strip shows zero found and a zero elapsed time.
  EXPECT_EQ(label->text(), "已搜索:0  搜索用时:0:0:0");
  server_.Hold("/gb/list_3.htm");
  fixture_.Action("tbSearch")->trigger();
  // The icon starts turning as soon as the search starts.
  EXPECT_TRUE(strip->Animating());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_->Results().Count() >= 3; }, kWaitMs))
      << Diagnosis();
  // Captures the found count; the time part has unpadded hours and two-digit minutes and seconds.
  const QRegularExpression count(QStringLiteral("^已搜索:(\\d+)  搜索用时:\\d+:\\d\\d:\\d\\d$"));
  const QRegularExpressionMatch shown = count.match(label->text());
  ASSERT_TRUE(shown.hasMatch()) << label->text().toStdString();
  EXPECT_GE(shown.captured(1).toInt(), 3);
  // The strip and the status panel must show the same count.
  EXPECT_EQ(QStringLiteral("已搜索：%1").arg(shown.captured(1)), Panel(2));

  fixture_.Action("tbStop")->trigger();
  server_.Release();
  EXPECT_FALSE(strip->Animating());
}

TEST_F(WindowSearch, AKeywordSearchNeedsAKeyword) {
  ASSERT_TRUE(fixture_.SelectCategory(-1));
  auto* keyword = fixture_.Find<QLineEdit>("edtKey");
  // Both the placeholder text and blank spaces count as no keyword.
  for (const char* text : {"在这里输入关键字", "  "}) {
    keyword->setText(QString::fromUtf8(text));
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    fixture_.Action("actStart")->trigger();
    EXPECT_EQ(MessageBox::LastText(), "请先输入关键字");
    EXPECT_FALSE(window_->IsSearching());
    // The whole keyword is selected, so the person can type straight over it.
    EXPECT_EQ(keyword->selectedText(), keyword->text());
  }
}

// Runs the same setup with the company store made read-only before the window opens, so every save
// fails.
class WindowSearchOnAReadOnlyStore : public WindowSearch {
 protected:
  void SetUp() override {
    fixture_.stores.SetReadOnly(store::StoreId::Company, true);
    WindowSearch::SetUp();
  }
};

TEST_F(WindowSearchOnAReadOnlyStore, AFailedSaveKeepsTheRowsAndSaysSoOnce) {
  // Saves every 5 rows, and each automatic save fails.
  window_->State().settings.autoSaveCount = 5;
  // Answers the first failure message.
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  bool secondMessage = false;
  // A second dialog would set the flag and be rejected; the test expects none.
  const QPointer<QObject> watch = OnNextDialog([&](QDialog& dialog) {
    secondMessage = true;
    dialog.reject();
  });
  fixture_.Action("tbSearch")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->IsSearching(); }, 60000)) << Diagnosis();

  EXPECT_TRUE(MessageBox::LastText().startsWith(QString::fromUtf8("保存搜索结果失败：")))
      << MessageBox::LastText().toStdString();
  EXPECT_FALSE(secondMessage);
  // Removes the watcher before the test ends so it cannot answer a dialog in a later test.
  delete watch.data();
  EXPECT_TRUE(Panel(0).startsWith(QString::fromUtf8("保存搜索结果失败：")))
      << Panel(0).toStdString();
  EXPECT_GT(ShownRows(), 5);  // the automatic save did not empty the list
  // Every row on screen is still counted as unstored.
  EXPECT_EQ(static_cast<std::size_t>(ShownRows()), window_->Results().UnstoredCount());
}

}  // namespace
}  // namespace qorvane::ui::test
