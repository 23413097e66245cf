// Stored records in the main window: an engine's records page by page, the query panel, and
// no listing while a search runs, against real stores (and the demo site for the search).

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBox>
#include <QToolButton>

#include "app/ui/MainWindowFixture.h"
#include "base/ui/MessageBox.h"
#include "support/DemoServer.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::ui::test {
namespace {

using qorvane::test::DemoServer;

constexpr int kWaitMs = 20000;

class RecordBrowsing : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.PointEnginesHere(fixture_.stores.Stores());
    dayBeforeOpen_ = QDate::currentDate();
    window_ = &fixture_.Open();
    window_->State().settings.maxPerPage = 2;
    window_->State().settings.afterSearchActionOn = false;
    ASSERT_TRUE(fixture_.SelectCategory(demo::DemoCategory().id));
    ASSERT_GE(window_->State().categoryEngines.Rows().size(), 2U);
  }

  int EngineId(int row) {
    return window_->State().categoryEngines.Rows()[static_cast<std::size_t>(row)].engine.ID;
  }
  void Store(const std::string& name, int engineId,
             const std::string& loaddate = "2026-01-01 08:00:00") {
    fixture_.stores.Stores().Exec(
        store::StoreId::Company,
        "insert into cominfo(name, engineid, loaddate, notefrom) values(?, ?, ?, ?)",
        {name, engineId, loaddate, "http://a/" + name});
  }
  QAbstractItemModel* Shown() { return fixture_.Find<QTableView>("lsvResult")->model(); }
  QString Cell(int row, int column) { return Shown()->index(row, column).data().toString(); }
  QStringList ShownNames() {
    QStringList names;
    for (int row = 0; row < Shown()->rowCount(); ++row) {
      names << Cell(row, 1);
    }
    return names;
  }
  QString PageLabel() { return fixture_.Find<QLabel>("lblPage")->text(); }
  QString Status() { return fixture_.Find<QLabel>("StatusPanel0")->text(); }
  // Which of first, previous, next and last are enabled, as "1100" and the like.
  std::string PagingCommands() {
    std::string enabled;
    for (const char* name : {"btnFirst", "btnPrv", "btnNext", "btnLast"}) {
      enabled += fixture_.Find<QToolButton>(name)->isEnabled() ? '1' : '0';
    }
    return enabled;
  }
  void Click(const char* name) { fixture_.Find<QAbstractButton>(name)->click(); }

  DemoServer server_;
  MainWindowFixture fixture_;
  MainWindow* window_ = nullptr;
  QDate dayBeforeOpen_;
};

TEST_F(RecordBrowsing, AnEnginesRecordsArePagedAndAnEngineWithoutRecordsListsNone) {
  Store("别家公司", EngineId(1) + 1000);
  for (int i = 1; i <= 5; ++i) {
    Store("公司" + std::to_string(i), EngineId(0));
  }
  fixture_.SelectEngineRow(0);
  EXPECT_EQ(ShownNames(), QStringList({"公司1", "公司2"}));
  EXPECT_EQ(Cell(1, 0), "2");
  EXPECT_EQ(PageLabel(), "第 1/3 页");
  EXPECT_EQ(Status(), "共找到 [5] 条记录");
  EXPECT_EQ(PagingCommands(), "0011");

  Click("btnNext");
  EXPECT_EQ(ShownNames(), QStringList({"公司3", "公司4"}));
  EXPECT_EQ(Cell(0, 0), "3");
  EXPECT_EQ(PageLabel(), "第 2/3 页");
  EXPECT_EQ(PagingCommands(), "1111");

  Click("btnLast");
  EXPECT_EQ(ShownNames(), QStringList({"公司5"}));
  EXPECT_EQ(Cell(0, 0), "5");
  EXPECT_EQ(PageLabel(), "第 3/3 页");
  EXPECT_EQ(PagingCommands(), "1100");

  Click("btnFirst");
  EXPECT_EQ(PageLabel(), "第 1/3 页");

  fixture_.SelectEngineRow(1);
  EXPECT_EQ(Shown()->rowCount(), 0);
  EXPECT_EQ(PageLabel(), "第 1/0 页");
  EXPECT_EQ(Status(), "共找到 [0] 条记录");
  EXPECT_EQ(PagingCommands(), "0000");
}

TEST_F(RecordBrowsing, TheQueryPanelMatchesTypedTextLiterallyAndWholeDays) {
  auto* groups = fixture_.Find<QToolBox>("groupBar");
  groups->setCurrentIndex(1);
  auto* pages = fixture_.Find<QTabWidget>("enginePages");
  EXPECT_FALSE(pages->isTabVisible(0));
  EXPECT_EQ(pages->tabText(pages->currentIndex()), "客户信息");
  groups->setCurrentIndex(3);
  Click("btnQueryConditions");
  EXPECT_EQ(pages->tabText(pages->currentIndex()), "数据查询");

  auto* start = fixture_.Find<QDateEdit>("dtStart");
  auto* end = fixture_.Find<QDateEdit>("dtEnd");
  EXPECT_GE(start->date(), dayBeforeOpen_);
  EXPECT_LE(start->date(), QDate::currentDate());
  EXPECT_EQ(end->date(), start->date());

  Store("O'Brien 100% 公司", EngineId(0), "2026-03-01 00:00:00");
  Store("O'Brien 1000 公司", EngineId(1), "2026-03-02 23:59:59");
  Store("O_Brien 100x 公司", EngineId(0), "2026-03-03 00:00:00");

  fixture_.Find<QCheckBox>("chkName")->setChecked(true);
  fixture_.Find<QLineEdit>("edtComName")->setText("'Brien 100%");
  Click("btnQuery");
  EXPECT_EQ(ShownNames(), QStringList({"O'Brien 100% 公司"}));
  EXPECT_EQ(PageLabel(), "第 1/1 页");

  // Clearing empties the texts, so the checked box adds nothing; the dates choose.
  Click("BitBtn2");
  EXPECT_EQ(fixture_.Find<QLineEdit>("edtComName")->text(), "");
  EXPECT_TRUE(fixture_.Find<QCheckBox>("chkName")->isChecked());
  fixture_.Find<QCheckBox>("chkLoadTime")->setChecked(true);
  start->setDate(QDate(2026, 3, 1));
  end->setDate(QDate(2026, 3, 2));
  Click("btnQuery");
  EXPECT_EQ(ShownNames(), QStringList({"O'Brien 100% 公司", "O'Brien 1000 公司"}));
  EXPECT_EQ(Status(), "共找到 [2] 条记录");

  // No condition lists every record, page by page.
  fixture_.Find<QCheckBox>("chkLoadTime")->setChecked(false);
  Click("btnQuery");
  EXPECT_EQ(PageLabel(), "第 1/2 页");
  Click("btnNext");
  EXPECT_EQ(ShownNames(), QStringList({"O_Brien 100x 公司"}));

  // Back to the engine lists: the first is shown and the customer tabs go.
  groups->setCurrentIndex(0);
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_TRUE(pages->isTabVisible(1));
  EXPECT_FALSE(pages->isTabVisible(2));
  EXPECT_FALSE(pages->isTabVisible(3));
  // The keyword list shown stays when another group opens and the search group comes back.
  pages->setCurrentIndex(1);
  groups->setCurrentIndex(3);
  groups->setCurrentIndex(0);
  EXPECT_EQ(pages->currentIndex(), 1);
}

TEST_F(RecordBrowsing, WhileASearchRunsSelectionListsNothingAndTheSearchRowsStay) {
  window_->State().settings.maxSearch = 1;
  window_->State().settings.maxThread = 4;
  Store("存档公司", EngineId(1));
  fixture_.SelectEngineRow(1);
  ASSERT_EQ(ShownNames(), QStringList({"存档公司"}));

  // The search's rows replace the stored page.
  server_.Hold("/gb/list_3.htm");
  fixture_.Action("actStart")->trigger();
  ASSERT_TRUE(window_->IsSearching());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Shown()->rowCount() > 0 && !ShownNames().contains("存档公司"); }, kWaitMs));

  // The searched engine has nothing stored yet: a listing would empty the list.
  fixture_.SelectEngineRow(0);
  EXPECT_GT(Shown()->rowCount(), 0);
  EXPECT_EQ(Cell(0, 0), "1");
  EXPECT_EQ(PageLabel(), "第 1/1 页");

  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  auto* groups = fixture_.Find<QToolBox>("groupBar");
  groups->setCurrentIndex(1);
  EXPECT_EQ(MessageBox::LastText(), "正在搜索中，不能切换到客户管理模式");
  EXPECT_EQ(groups->currentIndex(), 0);
  EXPECT_TRUE(fixture_.Find<QTabWidget>("enginePages")->isTabVisible(0));

  fixture_.Action("tbStop")->trigger();
  server_.Release();
  ASSERT_FALSE(window_->IsSearching());
  const int searched = static_cast<int>(window_->Results().Count());
  ASSERT_GT(searched, 0);
  EXPECT_EQ(Shown()->rowCount(), searched);

  // After the search the row selected during it lists when selected again: the search
  // stored what it showed.
  fixture_.Find<QTableView>("lsvYX")->clearSelection();
  fixture_.SelectEngineRow(0);
  EXPECT_EQ(Status(), QString("共找到 [%1] 条记录").arg(searched));
  fixture_.SelectEngineRow(1);
  EXPECT_EQ(ShownNames(), QStringList({"存档公司"}));
}

}  // namespace
}  // namespace qorvane::ui::test
