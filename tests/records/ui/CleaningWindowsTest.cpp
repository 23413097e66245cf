// The cleaning windows on real stores: the duplicate-filter wizard and the formatting
// dialog, each running its work off the window's thread to the end or to a cancel.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "base/ui/MessageBox.h"
#include "records/ui/DuplicateFilterWizard.h"
#include "records/ui/FormatRecordsDialog.h"
#include "support/StoreFixture.h"

namespace qorvane::ui {
namespace {

// Upper bound for qWaitFor, since the work runs off the window's thread and finishes at an unknown
// time.
constexpr int kWaitMs = 20000;

template <typename T>
T* Child(QWidget& window, const char* name) {
  return window.findChild<T*>(QString::fromLatin1(name));
}

class CleaningWindows : public ::testing::Test {
 protected:
  // Clears the last message so LastText reflects only the boxes raised in this test.
  void SetUp() override { MessageBox::ClearLastText(); }

  // Each record gets its own notefrom through stored_, so records differ only where the test
  // chooses. The mixed-case e-mail gives the format dialog something to rewrite.
  void Store(const std::string& name, int engineId, const std::string& tel = "") {
    fixture_.Stores().Exec(
        store::StoreId::Company,
        "insert into cominfo(name, engineid, notefrom, tel, email) "
        "values(?, ?, ?, ?, ?)",
        {name, engineId, "http://a/" + std::to_string(++stored_), tel, "Sales@Example.COM"});
  }
  std::int64_t Count(const std::string& where) {
    return fixture_.Stores()
        .OpenQuery(store::StoreId::Company, "select count(*) from cominfo where " + where)
        .Int(0);
  }
  std::string Value(const std::string& sql) {
    return fixture_.Stores().OpenQuery(store::StoreId::Company, sql).Text(0);
  }
  // An ASSERT in a void helper only leaves the helper; findText returns -1 for a missing item,
  // which the check then catches.
  static void ChooseItem(QComboBox& list, const QString& text) {
    list.setCurrentIndex(list.findText(text));
    ASSERT_GE(list.currentIndex(), 0) << text.toStdString();
  }

  test::StoreFixture fixture_{true};
  int stored_ = 0;
};

TEST_F(CleaningWindows, TheWizardRemovesDuplicatesOfTheChosenFieldAndSaysHowMany) {
  // Engine 1 gets three 甲公司 and two 乙公司; keeping one of each name removes three.
  for (const char* name : {"甲公司", "乙公司", "甲公司", "甲公司", "乙公司"}) {
    Store(name, 1);
  }
  Store("甲公司", 2);
  records::CleaningRange presets;
  presets.engineId = 1;
  // The engine preset enables the engine choice; without a category preset the category choice
  // stays disabled, and with no presets at all the engine choice is disabled too.
  DuplicateFilterWizard wizard(fixture_.Stores(), presets, nullptr);
  wizard.show();
  EXPECT_TRUE(Child<QRadioButton>(wizard, "rbEngine")->isEnabled());
  EXPECT_FALSE(Child<QRadioButton>(wizard, "rbCategory")->isEnabled());

  // Without a field the wizard asks for one and stays on its first page.
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Child<QPushButton>(wizard, "btnNext")->click();
  EXPECT_EQ(MessageBox::LastText(), "请选择过滤字段");

  ChooseItem(*Child<QComboBox>(wizard, "cblField"), "公司名称");
  Child<QRadioButton>(wizard, "rbEngine")->setChecked(true);
  Child<QPushButton>(wizard, "btnNext")->click();
  auto* removed = Child<QLabel>(wizard, "lblDel");
  // Waits for the label to be filled, because the removal runs off the window's thread.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !removed->text().isEmpty(); }, kWaitMs));
  EXPECT_EQ(removed->text(), "共删除[3]条重复记录");
  EXPECT_EQ(wizard.Result().removed, 3);
  // The other engine's record of the same name stays.
  EXPECT_EQ(Count("engineid = 2"), 1);
  EXPECT_EQ(Count("engineid = 1"), 2);
  // The same btnNext button turns into the finish button on the last page.
  auto* finish = Child<QPushButton>(wizard, "btnNext");
  EXPECT_EQ(finish->text(), "完成(&C)");
  finish->click();
  EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

TEST_F(CleaningWindows, LeavingTheWizardIsAskedAndNoKeepsItOpen) {
  DuplicateFilterWizard wizard(fixture_.Stores(), {}, nullptr);
  wizard.show();
  EXPECT_FALSE(Child<QRadioButton>(wizard, "rbEngine")->isEnabled());
  MessageBox::setNextAnswer(MessageBox::Answer::No);
  Child<QPushButton>(wizard, "btnCancel")->click();
  EXPECT_EQ(MessageBox::LastText(), "过滤操作尚未完成，您确定要退出吗?");
  EXPECT_TRUE(wizard.isVisible());
  MessageBox::setNextAnswer(MessageBox::Answer::Yes);
  Child<QPushButton>(wizard, "btnCancel")->click();
  EXPECT_FALSE(wizard.isVisible());
}

TEST_F(CleaningWindows, TheFormatDialogNeedsAChoiceThenRewritesAndCloses) {
  Store("甲", 1, "(021)12345678");
  Store("乙", 1, "021-12345678");
  Store("丙", 2, "0755 87654321");
  records::CleaningRange presets;
  presets.engineId = 1;
  FormatRecordsDialog dialog(fixture_.Stores(), presets, nullptr);
  dialog.show();
  // No telephone layout is chosen at first, and the fax list offers 10 layouts.
  EXPECT_EQ(Child<QComboBox>(dialog, "cblTelFormat")->currentIndex(), -1);
  EXPECT_EQ(Child<QComboBox>(dialog, "cblFaxFormat")->count(), 10);

  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Child<QPushButton>(dialog, "btnOk")->click();
  EXPECT_EQ(MessageBox::LastText(), "请至少选择一个格式化条件");
  EXPECT_TRUE(dialog.isVisible());

  ChooseItem(*Child<QComboBox>(dialog, "cblTelFormat"), "010-99996666");
  Child<QCheckBox>(dialog, "chkEmail")->setChecked(true);
  Child<QRadioButton>(dialog, "rbEngine")->setChecked(true);
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Child<QPushButton>(dialog, "btnOk")->click();
  // The dialog closes itself once the work is done, so its disappearing marks completion.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, kWaitMs));
  EXPECT_EQ(MessageBox::LastText(), "格式化记录完成");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Only engine 1's two records are read, because 丙 belongs to engine 2 and keeps its telephone
  // number unchanged.
  EXPECT_EQ(dialog.Result().read, 2);
  // The record already in the layout had only its e-mail to change.
  EXPECT_EQ(dialog.Result().written, 2);
  EXPECT_EQ(Value("select tel from cominfo where name = '甲'"), "021-12345678");
  EXPECT_EQ(Value("select email from cominfo where name = '乙'"), "sales@example.com");
  EXPECT_EQ(Value("select tel from cominfo where name = '丙'"), "0755 87654321");
}

}  // namespace
}  // namespace qorvane::ui
