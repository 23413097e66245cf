// Customer management in the main window, as a new user meets it: harvest the demo site,
// switch modes, read records in the detail panel, sort a page, file records into folders
// and back, clear and reset engines and compact the store — on real stores, offscreen.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <fstream>

#include "app/ui/MainWindowFixture.h"
#include "app/ui/NotificationWindow.h"
#include "base/ui/FileDialog.h"
#include "base/ui/MessageBox.h"
#include "support/DemoServer.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::ui::test {
namespace {

using qorvane::test::DemoServer;

// Fixture for each case. The demo server must exist before the window opens, so SetUp can point
// the stored engines at it. Members are destroyed in reverse order, so the window fixture goes
// before the server.
class CustomerManagement : public ::testing::Test {
 protected:
  // Engines are redirected before Open so the window loads them already pointing at the demo
  // server. The two settings are changed on the live state after Open. Without the demo category
  // selected, every case would run on an empty engine list.
  void SetUp() override {
    server_.PointEnginesHere(fixture_.stores.Stores());
    window_ = &fixture_.Open();
    window_->State().settings.afterSearchActionOn = false;
    window_->State().settings.maxThread = 4;
    ASSERT_TRUE(fixture_.SelectCategory(demo::DemoCategory().id));
  }

  // The row index is cast and used unchecked, so it must be below the list's row count.
  int EngineId(int row) {
    return window_->State().categoryEngines.Rows()[static_cast<std::size_t>(row)].engine.ID;
  }
  // Writes one company row straight into the store, bypassing the window. The telephone is built
  // from the name, so Store("甲", ...) stores tel "010-甲", which the phone export reads back.
  void Store(const std::string& name, int engineId, const std::string& notefrom) {
    fixture_.stores.Stores().Exec(
        store::StoreId::Company,
        "insert into cominfo(name, engineid, loaddate, notefrom, tel) values(?, ?, ?, ?, ?)",
        {name, engineId, "2026-01-01 08:00:00", notefrom, "010-" + name});
  }
  // Counted through the window's own connection.
  std::int64_t Stored(const std::string& where = "1") {
    // The condition is pasted into the SQL text, so callers pass a ready-made clause such as
    // "engineid = 5"; the default "1" counts every row.
    return window_->State()
        .stores.OpenQuery(store::StoreId::Company, "select count(*) from cominfo where " + where)
        .Int(0);
  }
  QTableView* Result() { return fixture_.Find<QTableView>("lsvResult"); }
  // Reads the display text of the view's model, so after a sort a row index means the sorted
  // position.
  QString Cell(int row, int column) {
    return Result()->model()->index(row, column).data().toString();
  }
  int Rows() { return Result()->model()->rowCount(); }
  QString Status() { return fixture_.Find<QLabel>("StatusPanel0")->text(); }
  QString Field(const char* name) { return fixture_.Find<QLineEdit>(name)->text(); }
  QTabWidget* Pages() { return fixture_.Find<QTabWidget>("enginePages"); }
  QString CurrentTab() { return Pages()->tabText(Pages()->currentIndex()); }
  // Selects whole rows, then moves the current index to the first listed row without changing the
  // selection; rows must not be empty, since its first element is dereferenced.
  void SelectRecordRows(std::initializer_list<int> rows) {
    Result()->clearSelection();
    for (const int row : rows) {
      Result()->selectionModel()->select(Result()->model()->index(row, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    Result()->selectionModel()->setCurrentIndex(Result()->model()->index(*rows.begin(), 0),
                                                QItemSelectionModel::NoUpdate);
  }
  // Moves the current index, which the detail panel is expected to follow.
  void ClickRecordRow(int row) { Result()->setCurrentIndex(Result()->model()->index(row, 1)); }
  // The item of the first folder of that name in a favourites tree.
  static QTreeWidgetItem* FolderItem(QTreeWidget& tree, const QString& name) {
    // Returns null when no item matches, which callers assert against.
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it) {
      if ((*it)->text(0) == name) {
        return *it;
      }
    }
    return nullptr;
  }
  QTreeWidget* Favourites() { return fixture_.Find<QTreeWidget>("trvFav"); }
  // Clicks the middle of the header section as a user would, so the view's own click handling does
  // the sort. For example, a section at viewport position 100 and width 80 is clicked at x = 140.
  void SortBy(int column) {
    QHeaderView* header = Result()->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  }

  DemoServer server_;
  MainWindowFixture fixture_;
  MainWindow* window_ = nullptr;
};

TEST_F(CustomerManagement, ANewUserHarvestsPagesFilesClearsAndCompacts) {
  fixture_.Action("tbSearch")->trigger();
  ASSERT_TRUE(window_->IsSearching());
  // The search runs asynchronously; waiting up to a minute for it to end makes the store count
  // below final.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->IsSearching(); }, 60000));
  const std::int64_t harvested = Stored();
  ASSERT_GT(harvested, 4);
  // The search's rows sort too, as texts.
  ASSERT_EQ(Rows(), static_cast<int>(window_->Results().Count()));
  // After sorting column 1, neighbouring rows are compared as plain UTF-8 byte strings, pair by
  // pair.
  SortBy(1);
  for (int row = 1; row < Rows(); ++row) {
    EXPECT_LE(Cell(row - 1, 1).toStdString(), Cell(row, 1).toStdString());
  }
  // Three rows per page from here on, so an engine with more than three records has a second page
  // for btnNext to reach.
  window_->State().settings.maxPerPage = 3;

  // The engine's records, then the customer view with its check marks.
  fixture_.SelectEngineRow(0);
  // The expected count comes from the store, independent of what the view shows.
  const std::int64_t engineRecords = Stored("engineid = " + std::to_string(EngineId(0)));
  ASSERT_GT(engineRecords, 3);
  EXPECT_EQ(Status(), QString("共找到 [%1] 条记录").arg(engineRecords));
  EXPECT_TRUE(fixture_.Action("dxViewSearch")->isChecked());
  fixture_.Action("dxViewGL")->trigger();
  EXPECT_TRUE(fixture_.Action("dxViewGL")->isChecked());
  EXPECT_FALSE(fixture_.Action("dxViewSearch")->isChecked());
  EXPECT_EQ(CurrentTab(), "客户信息");

  // The detail panel follows the selected row, also on the next page.
  ClickRecordRow(0);
  EXPECT_EQ(Field("edtName"), Cell(0, 1));
  EXPECT_EQ(Field("edtTel"), Cell(0, 2));
  EXPECT_FALSE(Field("edtName").isEmpty());
  // After paging, row 0 is the first record of the second page, and the panel must follow that row
  // too.
  fixture_.Find<QAbstractButton>("btnNext")->click();
  const QString secondPageFirst = Cell(0, 1);
  ClickRecordRow(0);
  EXPECT_EQ(Field("edtName"), secondPageFirst);
  // Column 13 holds the record's source; double-clicking the row must hand exactly that URL to the
  // launcher, once.
  const QString source = Cell(0, 13);
  ASSERT_TRUE(source.startsWith("http"));
  emit Result()->doubleClicked(Result()->model()->index(0, 1));
  EXPECT_EQ(fixture_.launcher.opened, std::vector<std::string>({source.toStdString()}));

  // A query by company name in the customer view.
  fixture_.Find<QToolBox>("groupBar")->setCurrentIndex(3);
  fixture_.Find<QAbstractButton>("btnQueryConditions")->click();
  fixture_.Find<QCheckBox>("chkName")->setChecked(true);
  fixture_.Find<QLineEdit>("edtComName")->setText(secondPageFirst);
  fixture_.Find<QAbstractButton>("btnQuery")->click();
  ASSERT_GE(Rows(), 1);
  for (int row = 0; row < Rows(); ++row) {
    EXPECT_TRUE(Cell(row, 1).contains(secondPageFirst));
  }

  // Into a new folder under the delivered one, and out again.
  fixture_.Find<QToolBox>("groupBar")->setCurrentIndex(2);
  ASSERT_TRUE(fixture_.Action("dxViewGL")->isChecked());
  // The new folder is made under whichever folder is current, so the built-in one is selected
  // first.
  QTreeWidgetItem* delivered = FolderItem(*Favourites(), "我的收藏");
  ASSERT_NE(delivered, nullptr);
  Favourites()->setCurrentItem(delivered);
  // The callback is registered before the action that opens the modal dialog. The name holds
  // quotes, which must be stored and shown unchanged.
  OnNextDialog([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "分类");
    dialog.findChild<QLineEdit*>("edtName")->setText("重点 'A' 客户");
    dialog.findChild<QPushButton*>("btnOk")->click();
  });
  fixture_.Action("actNewFavFolder")->trigger();
  ASSERT_NE(FolderItem(*Favourites(), "重点 'A' 客户"), nullptr);
  EXPECT_EQ(Favourites()->currentItem()->text(0), "重点 'A' 客户");
  // The new folder becomes current and, being empty, shows no records.
  EXPECT_EQ(Rows(), 0);

  // Without the name condition, the query lists the engine's records again, one page of three.
  fixture_.Find<QCheckBox>("chkName")->setChecked(false);
  fixture_.Find<QAbstractButton>("btnQuery")->click();
  ASSERT_EQ(Rows(), 3);
  const QString first = Cell(0, 1);
  const QString second = Cell(1, 1);
  // Two rows are filed together; afterwards both stored records must carry a favourite id above 1.
  SelectRecordRows({0, 1});
  OnNextDialog([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "收藏信息");
    auto* tree = dialog.findChild<QTreeWidget*>("trvFav");
    tree->setCurrentItem(FolderItem(*tree, "重点 'A' 客户"));
    dialog.findChild<QPushButton*>("btnOk")->click();
  });
  fixture_.Action("actAddFavourite")->trigger();
  EXPECT_EQ(Stored("favid > 1"), 2);

  // Selecting the parent first and then the new folder changes the current item, so the view
  // reloads the folder's contents.
  Favourites()->setCurrentItem(delivered);
  Favourites()->setCurrentItem(FolderItem(*Favourites(), "重点 'A' 客户"));
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Status(), "共找到 [2] 条记录");
  // Inside a folder, the add command reads as a move.
  EXPECT_EQ(fixture_.Action("actAddFavourite")->text(), "移动该信息到...");
  EXPECT_EQ(QStringList({Cell(0, 1), Cell(1, 1)}), QStringList({first, second}));
  SelectRecordRows({0});
  // The next question is answered Yes, and LastText then holds the question that was asked.
  MessageBox::setNextAnswer(MessageBox::Answer::Yes);
  fixture_.Action("actRemoveFavourite")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "确定要从收藏夹中删除吗？");
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 1), second);
  // The row number in column 0 is recounted after the removal, so the remaining record shows 1.
  EXPECT_EQ(Cell(0, 0), "1");
  EXPECT_EQ(Status(), "共找到 [1] 条记录");
  // Removing a record from a folder keeps it in the store, so the total still equals the harvest.
  EXPECT_EQ(Stored(), harvested);

  // Back to the engines: clear one, then compact the store.
  fixture_.Action("dxViewSearch")->trigger();
  EXPECT_EQ(CurrentTab(), "搜索引擎列表");
  // Selecting another row first and then row 0 makes row 0's records load again.
  fixture_.SelectEngineRow(1);
  fixture_.SelectEngineRow(0);
  ASSERT_EQ(Rows(), 3);
  fixture_.Action("actClearData")->trigger();
  EXPECT_EQ(Stored("engineid = " + std::to_string(EngineId(0))), 0);
  EXPECT_EQ(Rows(), 0);
  // With nothing left, the page label reads page 1 of 0.
  EXPECT_EQ(fixture_.Find<QLabel>("lblPage")->text(), "第 1/0 页");
  const store::EngineRow& cleared = window_->State().categoryEngines.Rows()[0];
  EXPECT_EQ(cleared.status, "待搜索");
  EXPECT_EQ(cleared.engine.resultcount, 0);

  // The test's own connection would be another program using the store: close it.
  fixture_.stores.Stores() = store::Stores();
  // Stored() still works after the reset because it queries through the window's own connection.
  MessageBox::setNextAnswer(MessageBox::Answer::Yes);
  fixture_.Action("actCompact")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "压缩数据库将回收被已删除数据占用的磁盘空间，确实要压缩吗?");
  EXPECT_TRUE(Status().startsWith("数据库已压缩")) << Status().toStdString();
  // Compaction loses no rows: the count is the harvest minus the engine cleared above.
  EXPECT_EQ(Stored(), harvested - engineRecords);
  fixture_.SelectEngineRow(1);
  EXPECT_EQ(Status(),
            QString("共找到 [%1] 条记录").arg(Stored("engineid = " + std::to_string(EngineId(1)))));
}

TEST_F(CustomerManagement, ThePageSortsAsTextAndOnlyWebSourcesOpen) {
  window_->State().settings.maxPerPage = 20;
  // Twelve records fit on one page of twenty. Record 2 gets a file: source; the others get web
  // sources ending in their number.
  for (int i = 1; i <= 12; ++i) {
    Store("公司" + std::to_string(i), EngineId(0),
          i == 2 ? "file:///etc/passwd" : "http://a.example/" + std::to_string(i));
  }
  fixture_.SelectEngineRow(0);
  ASSERT_EQ(Rows(), 12);
  // Column 0 sorts as text, so 10, 11 and 12 come before 2.
  SortBy(0);
  EXPECT_EQ(QStringList({Cell(0, 0), Cell(1, 0), Cell(2, 0), Cell(3, 0), Cell(4, 0)}),
            QStringList({"1", "10", "11", "12", "2"}));
  // The detail panel and the commands read the row as sorted.
  emit Result()->doubleClicked(Result()->model()->index(4, 1));
  EXPECT_TRUE(fixture_.launcher.opened.empty());
  emit Result()->doubleClicked(Result()->model()->index(1, 1));
  EXPECT_EQ(fixture_.launcher.opened, std::vector<std::string>({"http://a.example/10"}));

  // Neither the desktop nor a browser of the program's own: the user is told.
  fixture_.launcher.openSucceeds = false;
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  emit Result()->doubleClicked(Result()->model()->index(0, 1));
  EXPECT_TRUE(MessageBox::LastText().contains("http://a.example/1"));
  EXPECT_EQ(fixture_.ownBrowserShown, std::vector<QString>{"http://a.example/1"});
}

TEST_F(CustomerManagement, TheCompanionProgramStartsOnlyWhenItIsThere) {
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  // Before the companion file exists, the command only reports and starts nothing.
  fixture_.Action("actQuery")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "当前目录找不到综合查询模板，请更新程序");
  EXPECT_TRUE(fixture_.launcher.started.empty());

  const std::string program = window_->State().appDir + window_->State().config.companionProgram;
  // Creating a file at the path from the config is enough for the next command to launch it.
  std::ofstream(program) << "#!/bin/sh\n";
  fixture_.Action("tbQuery")->trigger();
  EXPECT_EQ(fixture_.launcher.started, std::vector<std::string>({program}));
}

TEST_F(CustomerManagement, FolderCommandsNeedTheCustomerViewAndRecordsThatAreStored) {
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  // Outside the customer view, the folder command only warns.
  fixture_.Action("actNewFavFolder")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "请先切换到[客户管理]模式");

  fixture_.Find<QToolBox>("groupBar")->setCurrentIndex(2);
  Favourites()->setCurrentItem(FolderItem(*Favourites(), "我的收藏"));
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  // The built-in folder refuses deletion and stays in the tree.
  fixture_.Action("actDeleteFavFolder")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "该分类为系统分类，不能删除");
  EXPECT_NE(FolderItem(*Favourites(), "我的收藏"), nullptr);

  // Rows of a search are not stored yet: nothing to file, and the person is told why.
  server_.Hold("/gb/list_3.htm");
  fixture_.Action("dxViewSearch")->trigger();
  fixture_.Action("tbSearch")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Rows() > 0; }, 20000));
  SelectRecordRows({0});
  fixture_.Action("actAddFavourite")->trigger();
  ASSERT_FALSE(NotificationWindow::Open().empty());
  EXPECT_TRUE(
      NotificationWindow::Open().back()->Text().startsWith("该数据可能搜索出来了但还未保存"));
  // While a search runs, compacting and resetting are disabled.
  EXPECT_FALSE(fixture_.Action("actCompact")->isEnabled());
  EXPECT_FALSE(fixture_.Action("actResetAll")->isEnabled());
  // The search is stopped and the held page released; after that no search may be running.
  fixture_.Action("tbStop")->trigger();
  server_.Release();
  ASSERT_FALSE(window_->IsSearching());
}

TEST_F(CustomerManagement, ResettingTheCategoryAsksAndEmptiesEveryEngineOfIt) {
  Store("甲", EngineId(0), "http://a/1");
  Store("乙", EngineId(1), "http://a/2");
  // Answering No keeps both rows. Yes deletes the rows of both engines and marks every engine of
  // the category as waiting to search.
  MessageBox::setNextAnswer(MessageBox::Answer::No);
  fixture_.Action("actResetAll")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "您确定重置当前类别所有引擎吗？");
  EXPECT_EQ(Stored(), 2);
  MessageBox::setNextAnswer(MessageBox::Answer::Yes);
  fixture_.Action("actResetAll")->trigger();
  EXPECT_EQ(Stored(), 0);
  for (const store::EngineRow& row : window_->State().categoryEngines.Rows()) {
    EXPECT_EQ(row.status, "待搜索");
  }
}

TEST_F(CustomerManagement, TheDuplicateFilterStartsFromTheSelectedEngineAndShowsWhatIsLeft) {
  for (const char* name : {"甲", "甲", "甲", "乙"}) {
    Store(name, EngineId(0), std::string("http://a/") + std::to_string(Stored()));
  }
  fixture_.SelectEngineRow(0);
  ASSERT_EQ(Rows(), 4);
  // With the engine scope and the company-name field, three 甲 and one 乙 leave two, so the wizard
  // must report two deleted. The second Next click finishes the wizard.
  OnNextDialog([](QDialog& wizard) {
    EXPECT_EQ(wizard.windowTitle(), "过滤重复数据");
    EXPECT_TRUE(wizard.findChild<QRadioButton*>("rbCategory")->isEnabled());
    auto* engine = wizard.findChild<QRadioButton*>("rbEngine");
    ASSERT_TRUE(engine->isEnabled());
    engine->setChecked(true);
    auto* field = wizard.findChild<QComboBox*>("cblField");
    field->setCurrentIndex(field->findText("公司名称"));
    auto* next = wizard.findChild<QPushButton*>("btnNext");
    next->click();
    auto* removed = wizard.findChild<QLabel*>("lblDel");
    // The label fills in only after the removal, so it is polled for up to 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !removed->text().isEmpty(); }, 20000));
    EXPECT_EQ(removed->text(), "共删除[2]条重复记录");
    next->click();
  });
  fixture_.Action("tbFilter")->trigger();
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Status(), "共找到 [2] 条记录");
  // The engine's stored result count follows the removal.
  EXPECT_EQ(window_->State().categoryEngines.Rows()[0].engine.resultcount, 2);
}

TEST_F(CustomerManagement, ContactListsTakeTheListingAndTheQueryShownIsWhatGetsExported) {
  Store("甲", EngineId(0), "http://a/1");
  Store("乙", EngineId(0), "http://a/2");
  Store("丙", EngineId(1), "http://a/3");
  fixture_.SelectEngineRow(0);
  // Only the selected engine's two records go into the file, not 丙 of engine 1.
  const std::string path = fixture_.stores.Dir().File("tel.txt");
  FileDialog::setNextFileName(QString::fromStdString(path));
  fixture_.Action("actExportPhone")->trigger();
  std::ifstream written(path, std::ios::binary);
  const std::string lines((std::istreambuf_iterator<char>(written)),
                          std::istreambuf_iterator<char>());
  // CP936 "010-甲" and "010-乙", CR LF after each.
  EXPECT_EQ(lines, "010-\xBC\xD7\r\n010-\xD2\xD2\r\n");
  EXPECT_TRUE(Status().startsWith("已导出 2 行")) << Status().toStdString();

  fixture_.Find<QToolBox>("groupBar")->setCurrentIndex(3);
  fixture_.Find<QAbstractButton>("btnQueryConditions")->click();
  fixture_.Find<QCheckBox>("chkName")->setChecked(true);
  fixture_.Find<QLineEdit>("edtComName")->setText("丙");
  fixture_.Find<QAbstractButton>("btnQuery")->click();
  bool queryExported = false;
  // The query page's export must open the dialog with the query group shown and the main group
  // hidden; rejecting the dialog writes nothing.
  OnNextDialog([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "导出数据");
    queryExported = dialog.findChild<QGroupBox*>("grd")->isVisibleTo(&dialog) &&
                    !dialog.findChild<QGroupBox*>("grdMain")->isVisibleTo(&dialog);
    dialog.reject();
  });
  fixture_.Find<QAbstractButton>("btnExportQuery")->click();
  EXPECT_TRUE(queryExported);
}

}  // namespace
}  // namespace qorvane::ui::test
