// The export windows on real stores: the field chooser's lists, and the export dialog's
// checks, choices and a written file, with the dialog open for the next export.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <iterator>

#include "app/ui/MainWindowFixture.h"
#include "base/ui/FileDialog.h"
#include "base/ui/MessageBox.h"
#include "records/ui/ExportDialog.h"
#include "records/ui/ExportFieldChooser.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace qorvane::ui {
namespace {

// Looks a child up by object name. The result is null when no child has that name, and the tests
// dereference it directly.
template <typename T>
T* Child(QWidget& window, const char* name) {
  return window.findChild<T*>(QString::fromLatin1(name));
}

// Collects the item texts top to bottom, so a list can be compared in order with a QStringList
// literal.
QStringList Items(const QListWidget& list) {
  QStringList texts;
  for (int row = 0; row < list.count(); ++row) {
    texts << list.item(row)->text();
  }
  return texts;
}

// Reads in binary so CR LF line ends and a byte-order mark come back byte for byte. A missing file
// gives an empty string.
std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ExportFieldChooser, ListsMoveWholeOrOneByOneAndTheChosenOrderCanChange) {
  // Two fields start chosen and eleven are available, thirteen in all.
  ExportFieldChooser chooser(QStringLiteral("网址,公司名称"), nullptr);
  chooser.show();
  auto* available = Child<QListWidget>(chooser, "lstFields");
  auto* chosen = Child<QListWidget>(chooser, "lstChosen");
  EXPECT_EQ(Items(*chosen), QStringList({"网址", "公司名称"}));
  EXPECT_EQ(available->count(), 11);

  Child<QToolButton>(chooser, "btnChooseAll")->click();
  EXPECT_EQ(available->count(), 0);
  // Row 2 is 职务 only because choosing all rebuilds the chosen list in the chooser's own order,
  // 公司名称, 联系人, 职务, 联系电话, and so on, instead of appending to 网址, 公司名称. The up and down checks below
  // rely on that order.
  chosen->setCurrentRow(2);
  Child<QToolButton>(chooser, "btnUnchoose")->click();
  EXPECT_EQ(chosen->count(), 12);
  EXPECT_EQ(Items(*available), QStringList({"职务"}));

  chosen->setCurrentRow(1);
  Child<QToolButton>(chooser, "btnUp")->click();
  EXPECT_EQ(Items(*chosen).mid(0, 2), QStringList({"联系人", "公司名称"}));
  // Two moves down carry 联系人 from row 0 to row 2.
  Child<QToolButton>(chooser, "btnDown")->click();
  Child<QToolButton>(chooser, "btnDown")->click();
  EXPECT_EQ(Items(*chosen).mid(0, 3), QStringList({"公司名称", "联系电话", "联系人"}));

  Child<QToolButton>(chooser, "btnUnchooseAll")->click();
  // The refusal goes through MessageBox, so an answer is queued first, and the chooser must stay
  // open afterwards.
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Child<QPushButton>(chooser, "btnOk")->click();
  EXPECT_EQ(MessageBox::LastText(), "请至少选择一个字段");
  EXPECT_TRUE(chooser.isVisible());
  // With all thirteen fields available again, row 11 is 公司简介, which becomes the only chosen field.
  available->setCurrentRow(11);
  Child<QToolButton>(chooser, "btnChoose")->click();
  EXPECT_EQ(chooser.FieldList(), "公司简介");
}

class ExportDialogs : public ::testing::Test {
 protected:
  void SetUp() override { MessageBox::ClearLastText(); }
  void Store(const std::string& name, int engineId, const std::string& intro) {
    fixture_.Stores().Exec(
        store::StoreId::Company,
        "insert into cominfo(name, engineid, notefrom, jj, loaddate) values(?, ?, ?, ?, ?)",
        {name, engineId, "http://a/" + name, intro, "2026-12-16 09:00:00"});
  }

  // Each test gets fresh stores and its own temporary folder for the exported file.
  qorvane::test::StoreFixture fixture_{true};
  qorvane::test::TempDir out_;
};

TEST_F(ExportDialogs, ChecksComeFirstThenTheChosenRecordsAndFieldsAreWritten) {
  Store("甲公司", 7, "第一行\n第二行");
  Store("乙公司", 8, "别的引擎");
  ExportPresets presets;
  presets.engineId = 7;
  presets.today = "2026-12-16";
  ExportDialog dialog(fixture_.Stores(), presets, nullptr);
  dialog.show();
  EXPECT_TRUE(Child<QRadioButton>(dialog, "rdoDQ")->isChecked());
  EXPECT_FALSE(Child<QGroupBox>(dialog, "grd")->isVisibleTo(&dialog));

  // The empty-file check comes before any other check.
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Child<QPushButton>(dialog, "btnOk")->click();
  EXPECT_EQ(MessageBox::LastText(), "导出文件不能为空!");

  const std::string path = out_.File("客户.CSV");
  FileDialog::setNextFileName(QString::fromStdString(path));
  Child<QPushButton>(dialog, "btnBrowse")->click();
  EXPECT_EQ(Child<QLineEdit>(dialog, "edtFile")->text().toStdString(), path);

  // Choosing the current-engine export still asks for an engine, although the presets carry engine
  // 7.
  Child<QRadioButton>(dialog, "rdoCurEngine")->setChecked(true);
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Child<QPushButton>(dialog, "btnOk")->click();
  EXPECT_EQ(MessageBox::LastText(), "您选择了按指定引擎导出，请选择您要导出的引擎");

  // Fields chosen in the chooser come back as a new entry, in the order chosen.
  Child<QRadioButton>(dialog, "rdoDQ")->setChecked(true);
  // The callback must be set before the click, since the chooser runs inside that click. Each
  // caption is found by exact match in the available list.
  test::OnNextDialog([](QDialog& chooser) {
    auto* available = chooser.findChild<QListWidget*>("lstFields");
    for (const char* caption : {"公司简介", "公司名称"}) {
      available->setCurrentItem(available->findItems(caption, Qt::MatchExactly).front());
      chooser.findChild<QToolButton*>("btnChoose")->click();
    }
    chooser.findChild<QPushButton*>("btnOk")->click();
  });
  Child<QPushButton>(dialog, "btnCustom")->click();
  EXPECT_EQ(Child<QComboBox>(dialog, "cblField")->currentText(), "公司简介,公司名称");

  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Child<QPushButton>(dialog, "btnOk")->click();
  // The export may finish after the click returns, so the test waits up to 20 seconds for the
  // completion message and prints the last message if it never comes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return MessageBox::LastText() == "数据导出操作完成"; }, 20000))
      << MessageBox::LastText().toStdString();
  // The file holds a UTF-8 byte-order mark, then the chosen captions as the header. Of the two
  // records, only 甲公司 of engine 7 is written, not 乙公司 of engine 8. Its two-line intro is quoted,
  // and rows end in CR LF.
  EXPECT_EQ(FileText(path), "\xEF\xBB\xBF公司简介,公司名称\r\n\"第一行\n第二行\",甲公司\r\n");
  // After a finished export the dialog stays open, with OK enabled again.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(Child<QPushButton>(dialog, "btnOk")->isEnabled());
}

TEST_F(ExportDialogs, AShownQueryIsWhatGetsExported) {
  Store("甲公司", 7, "");
  Store("乙公司", 8, "");
  ExportPresets presets;
  presets.query = records::RecordQuery{{{"name", "乙"}}};
  presets.today = "2026-12-16";
  ExportDialog dialog(fixture_.Stores(), presets, nullptr);
  dialog.show();
  // A preset query shows the grd group and hides grdMain and grdFW.
  EXPECT_TRUE(Child<QGroupBox>(dialog, "grd")->isVisible());
  EXPECT_FALSE(Child<QGroupBox>(dialog, "grdMain")->isVisible());
  EXPECT_FALSE(Child<QGroupBox>(dialog, "grdFW")->isVisible());
  const std::string path = out_.File("query.txt");
  FileDialog::setNextFileName(QString::fromStdString(path));
  Child<QPushButton>(dialog, "btnBrowse")->click();
  auto* fields = Child<QComboBox>(dialog, "cblField");
  // Only the company-name field is chosen for this export.
  fields->setCurrentIndex(fields->findText("公司名称"));
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Child<QPushButton>(dialog, "btnOk")->click();
  // Unlike the CSV file, this text file has no byte-order mark and no header line, just one line
  // for one record.
  ASSERT_TRUE(QTest::qWaitFor([&] { return MessageBox::LastText() == "数据导出操作完成"; }, 20000));
  // CP936, a TAB after every value, CR LF.
  EXPECT_EQ(FileText(path), "\xD2\xD2\xB9\xAB\xCB\xBE\t\r\n");
}

}  // namespace
}  // namespace qorvane::ui
