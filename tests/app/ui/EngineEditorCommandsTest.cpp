// The main window's engine authoring commands on the offscreen platform: a new engine joins
// the list of its kind, an edited one's row shows the stored engine again, the commands do
// nothing without a category or an engine, and the template tester is one window for the run.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "app/ui/MainWindowFixture.h"
#include "base/ui/MessageBox.h"
#include "engines/ui/TemplateTesterWindow.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::ui::test {
namespace {

// Every engine's zt is set to 3 in the store before the window opens, so the window loads that
// state and a later edit's change to it is visible.
class EngineEditorCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_.stores.Stores().ExecSQL(store::StoreId::Engine, "update engine set zt=3");
    window_ = &fixture_.Open();
    ASSERT_TRUE(fixture_.SelectCategory(demo::DemoCategory().id));
  }

  store::EngineList& Category() { return window_->State().categoryEngines; }
  store::EngineList& Keyword() { return window_->State().keywordEngines; }

  // Runs the command; the editor it opens gets the boxes' texts and is confirmed, unless
  // boxes is empty, when it is cancelled. Returns whether an editor opened.
  bool RunEditor(const char* command, std::vector<std::pair<const char*, QString>> boxes,
                 const std::function<void(QDialog&)>& look = {}) {
    // The look callback runs before the boxes are filled, so it sees the editor as it opened.
    bool opened = false;
    QObject* watch = OnNextDialog([&](QDialog& editor) {
      opened = true;
      if (look) {
        look(editor);
      }
      for (const auto& [name, text] : boxes) {
        editor.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
      }
      if (boxes.empty()) {
        editor.reject();
        return;
      }
      // An editor still visible after OK refused the input; the last message box text becomes the
      // failure, and the editor is rejected so its modal loop ends.
      QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
      if (editor.isVisible()) {
        ADD_FAILURE() << MessageBox::LastText().toStdString();
        editor.reject();
      }
    });
    fixture_.Action(command)->trigger();
    // If no dialog opened, the watcher from OnNextDialog is still pending; deleting it stops it
    // catching a later dialog.
    if (!opened) {
      delete watch;
    }
    return opened;
  }

  // Although it goes through Count, it returns the single column value of that engine's row, such
  // as its dq or bz.
  std::int64_t Stored(const std::string& column, int id) {
    return fixture_.Count(store::StoreId::Engine,
                          "select " + column + " from engine where id=" + std::to_string(id));
  }

  MainWindowFixture fixture_;
  MainWindow* window_ = nullptr;
};

TEST_F(EngineEditorCommands, ANewEngineJoinsTheEngineListOfItsKind) {
  const int categoryRows = Category().Count();
  ASSERT_TRUE(
      RunEditor("actNewEngine", {{"edtName", QStringLiteral("新分类引擎")},
                                 {"edtStartUrl", QStringLiteral("http://a.example/(PAGENUM)")},
                                 {"edtPagecount", QStringLiteral("5")}}));
  // The new engine is appended to the end of the category list and stored with the category's dq
  // and bz 0.
  ASSERT_EQ(Category().Count(), categoryRows + 1);
  const store::Engine& made = Category().Rows().back().engine;
  EXPECT_EQ(made.NAME, "新分类引擎");
  EXPECT_EQ(Stored("dq", made.ID), demo::DemoCategory().id);
  EXPECT_EQ(Stored("bz", made.ID), 0);

  // Cancelled, the editor adds nothing.
  ASSERT_TRUE(RunEditor("actNewEngine", {}));
  EXPECT_EQ(Category().Count(), categoryRows + 1);

  // From the keyword page the editor makes a keyword engine, listed there.
  ASSERT_TRUE(fixture_.SelectCategory(-1, store::kKindKeywordRoot));
  const int keywordRows = Keyword().Count();
  bool keywordChosen = false;
  ASSERT_TRUE(
      RunEditor("actNewEngine",
                {{"edtName", QStringLiteral("新关键字引擎")},
                 {"edtStartUrl", QStringLiteral("http://a.example/?q=(KEY2)")},
                 {"edtPageCS", QStringLiteral("共(\\d+)页")}},
                [&](QDialog& editor) {
                  keywordChosen =
                      editor.findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->isChecked();
                }));
  EXPECT_TRUE(keywordChosen);
  ASSERT_EQ(Keyword().Count(), keywordRows + 1);
  EXPECT_EQ(Keyword().Rows().back().engine.NAME, "新关键字引擎");
  EXPECT_EQ(Stored("bz", Keyword().Rows().back().engine.ID), 1);
  EXPECT_EQ(Category().Count(), categoryRows + 1);
}

TEST_F(EngineEditorCommands, AnEditedEngineShowsItsStoredStateInItsRow) {
  fixture_.SelectEngineRow(1);
  const int id = Category().Rows()[1].engine.ID;
  ASSERT_EQ(Category().Rows()[1].engine.zt, 3);
  bool kindLocked = false;
  ASSERT_TRUE(
      RunEditor("tbEditEngine", {{"edtName", QStringLiteral("改过的名字")}}, [&](QDialog& editor) {
        // Editing an existing engine locks the kind choice.
        kindLocked = !editor.findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->isEnabled();
      }));
  EXPECT_TRUE(kindLocked);
  // The edited engine keeps its ID. The store now holds zt 0, while the row shows kStateWaiting
  // and the new name in the engine table.
  EXPECT_EQ(Category().Rows()[1].engine.ID, id);
  EXPECT_EQ(Category().Rows()[1].engine.NAME, "改过的名字");
  EXPECT_EQ(Category().Rows()[1].engine.zt, store::kStateWaiting);
  const QAbstractItemModel* shown = fixture_.Find<QTableView>("lsvYX")->model();
  bool listed = false;
  for (int row = 0; row < shown->rowCount(); ++row) {
    listed = listed || shown->index(row, static_cast<int>(store::EngineColumn::Name)).data() ==
                           QStringLiteral("改过的名字");
  }
  EXPECT_TRUE(listed);
  EXPECT_EQ(Stored("zt", id), 0);
}

TEST_F(EngineEditorCommands, WithoutACategoryOrAnEngineNothingOpens) {
  fixture_.Find<QTableView>("lsvYX")->clearSelection();
  // With no engine row selected, the edit command opens nothing; with no current category, neither
  // does the new command.
  EXPECT_FALSE(RunEditor("actEditEngine", {}));
  fixture_.Find<QTreeWidget>("trvSort")->setCurrentItem(nullptr);
  EXPECT_FALSE(RunEditor("actNewEngine", {}));
}

TEST_F(EngineEditorCommands, TheEditorsHelpOpensTheShippedPageInTheBrowser) {
  ASSERT_TRUE(RunEditor("actNewEngine", {}, [](QDialog& editor) {
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("btnHelp")), Qt::LeftButton);
  }));
  // Help goes through the launcher as a file URL to the help page under the app directory.
  ASSERT_EQ(fixture_.launcher.opened.size(), 1U);
  EXPECT_EQ(fixture_.launcher.opened.front(),
            "file://" + fixture_.stores.AppDir() + "help/index.html");
}

TEST_F(EngineEditorCommands, TheTemplateTesterIsOneWindowForTheWholeRun) {
  // The tester already exists, hidden, once the window is open. Closing it and triggering again
  // shows the same single window instead of making a second one.
  const auto testers = [this] { return window_->findChildren<TemplateTesterWindow*>(); };
  ASSERT_EQ(testers().size(), 1);
  EXPECT_FALSE(testers().front()->isVisible());
  fixture_.Action("actMatchTest")->trigger();
  EXPECT_TRUE(testers().front()->isVisible());
  testers().front()->close();
  fixture_.Action("actMatchTest")->trigger();
  EXPECT_EQ(testers().size(), 1);
  EXPECT_TRUE(testers().front()->isVisible());
}

}  // namespace
}  // namespace qorvane::ui::test
