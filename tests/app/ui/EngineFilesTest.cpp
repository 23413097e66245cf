/*
 * Covers how the main window moves engines through files and through its copy slot: exporting one
 * engine or a whole category, importing into a region without engines or onto the keyword page,
 * and pasting a copied engine. Each case opens the window on the demo category, which must hold at
 * least three engines, and writes its files into a temporary directory owned by the fixture.
 * Before each command, FileDialog and MessageBox are primed with the next file name and answer.
 * The checks then read back the message shown, the engine lists, and the stored engine counts by
 * dq and bz.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "app/ui/MainWindowFixture.h"
#include "base/ui/FileDialog.h"
#include "base/ui/MessageBox.h"
#include "engines/EngineFile.h"
#include "support/TempDir.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::ui::test {
namespace {

constexpr int kHongKong = 33;  // a region without engines

class EngineFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = &fixture_.Open();
    ASSERT_TRUE(fixture_.SelectCategory(demo::DemoCategory().id));
    // At least three engines are needed because the copy case clicks row 2.
    ASSERT_GE(Category().Count(), 3);
  }

  store::EngineList& Category() { return window_->State().categoryEngines; }
  store::EngineList& Keyword() { return window_->State().keywordEngines; }
  bool SelectHongKong() { return fixture_.SelectCategory(kHongKong, store::kKindRegion); }
  std::vector<std::string> Names(const store::EngineList& list) {
    std::vector<std::string> names;
    for (const auto& row : list.Rows()) {
      names.push_back(row.engine.NAME);
    }
    return names;
  }
  bool Enabled(const char* action) { return fixture_.Action(action)->isEnabled(); }
  // A real mouse click on the centre of column 1's cell, so the view's selection and focus
  // handling run as they would for a user.
  void ClickRow(const char* view, int row) {
    auto* table = fixture_.Find<QTableView>(view);
    const QRect cell = table->visualRect(table->model()->index(row, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  }
  // Counts stored engines by dq and bz; category engines are stored with bz 0 and keyword engines
  // with bz 1.
  std::int64_t EnginesIn(int dq, int bz) {
    return fixture_.Count(store::StoreId::Engine,
                          "select count(*) from engine where dq=" + std::to_string(dq) +
                              " and bz=" + std::to_string(bz));
  }

  MainWindowFixture fixture_;
  MainWindow* window_ = nullptr;
  qorvane::test::TempDir files_;
};

TEST_F(EngineFiles, ExportedEnginesComeBackThroughImportInAnotherCategory) {
  const std::string one = files_.Path() + "one.cpt";
  const std::string all = files_.Path() + "all.cpt";
  const std::vector<std::string> names = Names(Category());

  fixture_.SelectEngineRow(1);
  FileDialog::setNextFileName(QString::fromStdString(one));
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  fixture_.Action("actExportEngine")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "引擎导出成功!");
  // A single-engine export writes one line, and a category export writes one line per engine.
  EXPECT_EQ(engines::ReadEngineFile(one).lines.size(), 1U);

  MessageBox::ClearLastText();
  FileDialog::setNextFileName(QString::fromStdString(all));
  fixture_.Action("actExportCategory")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "");  // a category export says nothing
  EXPECT_EQ(engines::ReadEngineFile(all).lines.size(), names.size());

  // The target region has no engines, so the imported names must come back in exactly the exported
  // order.
  ASSERT_TRUE(SelectHongKong());
  ASSERT_EQ(Category().Count(), 0);
  FileDialog::setNextFileName(QString::fromStdString(all));
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  fixture_.Action("actImportList")->trigger();
  EXPECT_EQ(MessageBox::LastText(),
            QStringLiteral("引擎导入成功!\n导入 %1 个引擎，跳过 0 行").arg(names.size()));
  EXPECT_EQ(Names(Category()), names);
  EXPECT_EQ(fixture_.Find<QTableView>("lsvYX")->model()->rowCount(),
            static_cast<int>(names.size()));
  EXPECT_EQ(EnginesIn(kHongKong, 0), static_cast<std::int64_t>(names.size()));

  // Imported on the keyword page, the same file gives keyword engines.
  ASSERT_TRUE(fixture_.SelectCategory(-1));
  const int keywordRows = Keyword().Count();
  FileDialog::setNextFileName(QString::fromStdString(one));
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  fixture_.Action("actImportEngine")->trigger();
  EXPECT_EQ(Keyword().Count(), keywordRows + 1);
  EXPECT_EQ(Keyword().Rows().back().engine.NAME, names[1]);
}

TEST_F(EngineFiles, AFileThatCannotBeReadImportsNothing) {
  const int rows = Category().Count();
  FileDialog::setNextFileName(QString::fromStdString(files_.Path() + "missing.cpt"));
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  fixture_.Action("actImportList")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "引擎导入失败!");
  EXPECT_EQ(Category().Count(), rows);

  // A cancelled dialog does nothing at all.
  MessageBox::ClearLastText();
  // An empty name stands for a cancelled file dialog.
  FileDialog::setNextFileName(QString());
  fixture_.Action("actImportList")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "");
}

TEST_F(EngineFiles, ImportRefusesWhatIsNoEngineFileAndCountsWhatItSkips) {
  ASSERT_TRUE(SelectHongKong());
  const std::string binary = files_.Path() + "binary.cpt";
  // The written bytes include zero bytes. The import must refuse the whole file, add nothing, and
  // write a mention of NUL to the log.
  files_.Write("binary.cpt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20));
  FileDialog::setNextFileName(QString::fromStdString(binary));
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  fixture_.Action("actImportList")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "引擎导入失败!");
  EXPECT_EQ(Category().Count(), 0);
  EXPECT_EQ(EnginesIn(kHongKong, 0), 0);
  EXPECT_TRUE(fixture_.Find<QPlainTextEdit>("mmoErr")->toPlainText().contains("NUL"));

  // Of the two lines, the one with nothing before the caret is skipped and counted, and the one
  // named "named" is imported.
  files_.Write("mixed.cpt", "^nameless\r\nnamed^t\r\n");
  FileDialog::setNextFileName(QString::fromStdString(files_.Path() + "mixed.cpt"));
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  fixture_.Action("actImportList")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "引擎导入成功!\n导入 1 个引擎，跳过 1 行");
  EXPECT_EQ(Names(Category()), std::vector<std::string>{"named"});
  EXPECT_EQ(EnginesIn(kHongKong, 0), 1);
}

TEST_F(EngineFiles, CopyAndPasteFollowTheEngineClipboard) {
  EXPECT_FALSE(Enabled("tbCopy"));
  // The list taking the focus without a chosen row leaves nothing to copy.
  QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
  // A focus event alone, with no row chosen, must not enable copying.
  QApplication::sendEvent(fixture_.Find<QTableView>("lsvYX"), &focusIn);
  EXPECT_FALSE(Enabled("tbCopy"));
  ClickRow("lsvYX", 2);
  EXPECT_TRUE(Enabled("tbCopy"));
  EXPECT_FALSE(Enabled("tbPaste"));

  const store::Engine copied = Category().Rows()[2].engine;
  fixture_.Action("tbCopy")->trigger();
  // Only the engine's ID goes into the copy slot; the last paste shows that the engine is read
  // from the store when pasted.
  EXPECT_EQ(window_->State().engineCopySlot, copied.ID);
  EXPECT_TRUE(Enabled("tbPaste"));
  EXPECT_TRUE(Enabled("actPasteEngine"));

  // Another category's list is loaded: "复制" waits for the list to take the focus again.
  ASSERT_TRUE(SelectHongKong());
  EXPECT_FALSE(Enabled("tbCopy"));
  // Paste stays enabled across the category change and adds the copy to the empty region.
  fixture_.Action("tbPaste")->trigger();
  ASSERT_EQ(Category().Count(), 1);
  EXPECT_EQ(Category().Rows()[0].engine.NAME, copied.NAME);
  EXPECT_EQ(EnginesIn(kHongKong, 0), 1);

  // On the keyword page the copy becomes a keyword engine.
  ASSERT_TRUE(fixture_.SelectCategory(-1));
  const int keywordRows = Keyword().Count();
  fixture_.Action("actPasteEngine")->trigger();
  EXPECT_EQ(Keyword().Count(), keywordRows + 1);
  // Keyword engines are stored with dq -1 and bz 1.
  EXPECT_EQ(EnginesIn(-1, 1), 1);

  // An engine deleted after it was copied pastes nothing.
  ASSERT_TRUE(store::DeleteEngine(fixture_.stores.Stores(), copied.ID));
  fixture_.Action("actPasteEngine")->trigger();
  EXPECT_EQ(Keyword().Count(), keywordRows + 1);
}

}  // namespace
}  // namespace qorvane::ui::test
