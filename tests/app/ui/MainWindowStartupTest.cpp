/*
 * Tests the main window's start-up paths: handover to the data conversion, a failed store,
 * read-only stores and empty settings. Each test builds its own fixture, may change the store
 * folder before Open, and then checks Outcome, the last message box text, the recorded launcher
 * calls and widgets found by name. Later tests cover which commands are enabled at start, access
 * keys within menus, the window title, message box width and the debug mode toggle.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBox>
#include <QTreeWidget>
#include <filesystem>
#include <map>

#include "app/ui/MainWindowFixture.h"
#include "base/ui/MessageBox.h"
#include "store/Settings.h"
#include "store/ui/CategoryTreeItems.h"
#include "support/FolderOwner.h"

namespace qorvane::ui::test {
namespace {

TEST(MainWindowStartup, APendingConversionHandsOverWithItsNotice) {
  MainWindowFixture fixture;
  // An olddata.jdb file, even an empty one, makes start-up hand over to the conversion program.
  // The stores stay unconnected and the window stays hidden.
  fixture.stores.Dir().Write("olddata.jdb", "");
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  MainWindow& window = fixture.Open();
  EXPECT_EQ(window.Outcome(), app::StartupOutcome::HandedOverToConversion);
  EXPECT_EQ(MessageBox::LastText(), "系统检测到升级程序包，请先运行数据升级程序升级");
  EXPECT_EQ(fixture.launcher.started,
            std::vector<std::string>{fixture.stores.AppDir() + "dataupdate"});
  // The notice came first, the conversion program after it.
  EXPECT_EQ(
      fixture.launcher.boxBeforeStart,
      std::vector<QString>{QString::fromUtf8("系统检测到升级程序包，请先运行数据升级程序升级")});
  EXPECT_FALSE(window.State().stores.IsConnected());
  EXPECT_FALSE(window.isVisible());
}

TEST(MainWindowStartup, AMissingStoreEndsWithTheFailureBox) {
  MainWindowFixture fixture;
  // Without cominfo.jdb the stores cannot be connected. Start-up ends in StoreFailure after the
  // failure box, answered Ok.
  std::filesystem::remove(fixture.stores.Dir().File("cominfo.jdb"));
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  MainWindow& window = fixture.Open();
  EXPECT_EQ(window.Outcome(), app::StartupOutcome::StoreFailure);
  EXPECT_EQ(MessageBox::LastText(), "数据库连接失败，请重新安装本软件!");
  // Closing a window that never started writes nothing.
  EXPECT_TRUE(window.close());
}

TEST(MainWindowStartup, UnwritableStoresGiveTheWarningAndALogLine) {
  struct Case {
    const char* readOnly;  // "" for the folder
    unsigned mode;
  };
  // Case one makes the folder read and execute only (0500); the other two make one store file
  // read-only (0400). With an empty name, File returns the folder's own path.
  for (const Case& c : {Case{"", 0500}, Case{"main.jdb", 0400}, Case{"cominfo.jdb", 0400}}) {
    SCOPED_TRACE(c.readOnly);
    MainWindowFixture fixture;
    const std::string path = fixture.stores.Dir().File(c.readOnly);
    // No other connection is open, as when the user starts the program on such a folder.
    fixture.stores.Stores() = store::Stores();
    {
      const qorvane::test::ActingAsFolderOwner owner(fixture.stores.Dir());
      qorvane::test::SetMode(path, c.mode);
      fixture.Open();
    }
    // The window starts all the same, to show what is stored.
    ASSERT_EQ(fixture.Window().Outcome(), app::StartupOutcome::Ready);
    EXPECT_EQ(MessageBox::LastText(), "");
    const auto* warning = fixture.Find<QLabel>("lblStoreWarning");
    EXPECT_FALSE(warning->isHidden());
    // The warning names the unwritable path. The same text goes into the log, and no message box
    // is shown.
    EXPECT_EQ(warning->text(), QString::fromStdString("数据库文件不能写入：" + path) +
                                   QStringLiteral("。搜索结果将无法保存。"));
    EXPECT_TRUE(fixture.Find<QPlainTextEdit>("mmoErr")->toPlainText().contains(warning->text()));
  }
}

TEST(MainWindowStartup, EmptySettingsGiveTheDesignedWindow) {
  MainWindowFixture fixture;
  // With XTCS emptied, every setting falls back to its default, such as 10 threads and an
  // auto-save count of 200.
  fixture.stores.Stores().ExecSQL(store::StoreId::Company, "delete from XTCS");
  MainWindow& window = fixture.Open();
  ASSERT_EQ(window.Outcome(), app::StartupOutcome::Ready);
  EXPECT_EQ(MessageBox::LastText(), "");
  EXPECT_EQ(window.windowTitle().toStdString(), window.State().caption);
  EXPECT_TRUE(window.windowTitle().startsWith("Qorvane "));

  EXPECT_EQ(fixture.Find<QLineEdit>("edtKey")->text(), "在这里输入关键字");
  auto* regions = fixture.Find<QComboBox>("cblDq");
  EXPECT_TRUE(regions->isHidden());
  EXPECT_EQ(regions->itemText(0), "==请选择地区==");
  EXPECT_TRUE(fixture.Find<QPlainTextEdit>("mmoErr")->isHidden());
  EXPECT_TRUE(fixture.Find<QLabel>("lblStoreWarning")->isHidden());

  auto* groups = fixture.Find<QToolBox>("groupBar");
  // Four groups and four engine pages. Pages 2 and 3 exist but are hidden at start.
  ASSERT_EQ(groups->count(), 4);
  EXPECT_EQ(groups->itemText(0), "企业名录搜索");
  EXPECT_TRUE(groups->isItemEnabled(0));
  EXPECT_TRUE(groups->isItemEnabled(1));
  EXPECT_EQ(groups->itemText(2), "我的收藏夹");
  EXPECT_TRUE(groups->isItemEnabled(2));

  auto* pages = fixture.Find<QTabWidget>("enginePages");
  ASSERT_EQ(pages->count(), 4);
  EXPECT_EQ(pages->tabText(0), "搜索引擎列表");
  EXPECT_EQ(pages->tabText(1), "按关键字搜索");
  EXPECT_FALSE(pages->isTabVisible(2));
  EXPECT_FALSE(pages->isTabVisible(3));
  EXPECT_EQ(pages->currentIndex(), 0);

  // The start node is the fourth of the expanded tree, and it filled the category list.
  auto* tree = fixture.Find<QTreeWidget>("trvSort");
  // The start node is the tree's current item, and both engine tables show as many rows as their
  // lists hold.
  EXPECT_EQ(NodeOf(tree->currentItem()), window.State().categories.StartNode());
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "按关键字搜索");
  EXPECT_EQ(tree->topLevelItem(1)->text(0), "计划任务");
  EXPECT_EQ(fixture.Find<QTableView>("lsvYX")->model()->rowCount(),
            window.State().categoryEngines.Count());
  EXPECT_EQ(fixture.Find<QTableView>("lsvYX2")->model()->rowCount(),
            window.State().keywordEngines.Count());
  EXPECT_GT(window.State().keywordEngines.Count(), 0);

  auto* results = fixture.Find<QTableView>("lsvResult");
  ASSERT_EQ(results->model()->columnCount(), 24);
  EXPECT_EQ(results->model()->headerData(23, Qt::Horizontal).toString(), "附加8");
  EXPECT_EQ(window.State().settings.maxThread, 10);
  EXPECT_EQ(window.State().settings.autoSaveCount, 200);
}

TEST(MainWindowStartup, TheLastKeywordComesBackAndGoesOutAtClose) {
  MainWindowFixture fixture;
  // The stored lastKey fills the keyword edit. Closing writes the state's lastKey back to the
  // setting, which the changed value proves.
  store::WriteSetting(fixture.stores.Stores(), "lastKey", "机床");
  MainWindow& window = fixture.Open();
  auto* keyword = fixture.Find<QLineEdit>("edtKey");
  EXPECT_EQ(keyword->text(), "机床");
  window.State().settings.lastKey = "阀门";
  EXPECT_TRUE(window.close());
  EXPECT_EQ(store::ReadSetting(fixture.stores.Stores(), "lastKey", ""), "阀门");
}

TEST(MainWindowStartup, CommandsWaitOnlyForWhatTheyNeed) {
  MainWindowFixture fixture;
  fixture.Open();
  for (const char* name : {"actStart", "tbSearch", "actNewSort", "actImportList", "actNewEngine",
                           "actWizard", "actMatchTest", "actOnlineUpdate", "actSettings",
                           "actMailSettings", "actMailTemplate", "actSendMail"}) {
    // These commands must be usable right after start-up.
    EXPECT_TRUE(fixture.Action(name)->isEnabled()) << name;
  }
  EXPECT_TRUE(fixture.Find<QPushButton>("btnEmail")->isEnabled());
  // Nothing to stop, nothing copied yet, no engine list focused and no engine selected yet.
  for (const char* name : {"actStop", "actPasteEngine", "tbPaste", "tbCopy", "actDeleteEngine",
                           "actExportEngine", "actEditEngine", "tbEditEngine"}) {
    EXPECT_FALSE(fixture.Action(name)->isEnabled()) << name;
  }
}

// The letter after "&" in a caption, or none.
QChar AccessKey(const QString& caption) {
  // Takes only the first '&' and upper-cases the next character, so "&f" and "&F" collide. For
  // example, "在线升级(&U)" gives 'U'; a trailing '&' gives a null QChar.
  const qsizetype amp = caption.indexOf('&');
  return amp >= 0 && amp + 1 < caption.size() ? caption[amp + 1].toUpper() : QChar();
}

TEST(MainWindowStartup, AccessKeysAreUniqueWithinEachMenu) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.Open();
  // The menu bar's own entries form one group. Each top-level menu and the two popup menus form
  // the others.
  std::vector<QList<QAction*>> menus{window.menuBar()->actions()};
  for (QAction* menu : window.menuBar()->actions()) {
    menus.push_back(menu->menu()->actions());
  }
  for (const char* popup : {"pmEngine", "pmSort"}) {
    menus.push_back(fixture.Find<QMenu>(popup)->actions());
  }
  for (const QList<QAction*>& actions : menus) {
    std::map<QChar, QString> taken;
    for (QAction* action : actions) {
      const QChar key = AccessKey(action->text());
      if (key.isNull()) {
        continue;
      }
      // A failed emplace means the key is taken. where points at the earlier caption, so both
      // captions are reported.
      const auto [where, added] = taken.emplace(key, action->text());
      EXPECT_TRUE(added) << action->text().toStdString() << " and " << where->second.toStdString();
    }
  }
}

TEST(MainWindowStartup, TheProductNameAppearsOnceInTheTitle) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.Open();
  // The product name must appear exactly once in the title.
  EXPECT_EQ(window.windowTitle().count(QStringLiteral("Qorvane")), 1);
}

TEST(MainWindowStartup, AMessageBoxHasRoomForItsWholeTitle) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.Open();
  int width = 0;
  int titleWidth = 0;
  // The watch is armed before Information, which blocks until the box is accepted. The box's title
  // and width are read inside the callback.
  OnNextDialog([&](QDialog& box) {
    titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle());
    EXPECT_EQ(box.windowTitle(), "Qorvane");
    width = box.width();
    box.accept();
  });
  // The box's watchdog may be overdue: let it run before the box is up.
  QCoreApplication::processEvents();
  MessageBox::Information(&window, QStringLiteral("好"));
  // The title bar's icon and buttons take room beside the title.
  EXPECT_GE(width, titleWidth + 150);
}

TEST(MainWindowStartup, DebugModeShowsTheLogAndSwitchesItsCaption) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.Open();
  // The window is shown because isVisible can only be true for the log once its window is visible.
  // Each trigger flips both the caption and the log's visibility.
  window.show();
  QAction* debug = fixture.Action("actDebug");
  EXPECT_EQ(debug->text(), "切换到调试模式");
  debug->trigger();
  EXPECT_EQ(debug->text(), "切换到正常模式");
  EXPECT_TRUE(fixture.Find<QPlainTextEdit>("mmoErr")->isVisible());
  debug->trigger();
  EXPECT_EQ(debug->text(), "切换到调试模式");
  EXPECT_FALSE(fixture.Find<QPlainTextEdit>("mmoErr")->isVisible());
}

}  // namespace
}  // namespace qorvane::ui::test
