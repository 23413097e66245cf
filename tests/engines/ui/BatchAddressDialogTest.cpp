// The batch address list and its generator on the offscreen platform: what each button does
// to the list, the messages and focus of refused input, and the box the editor gets back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "app/ui/MainWindowFixture.h"
#include "base/ui/MessageBox.h"
#include "engines/ui/BatchAddressDialog.h"
#include "engines/ui/BatchGeneratorDialog.h"

namespace qorvane::ui {
namespace {

// Finds a child widget by its object name. A missing one records a test failure that names it and
// yields null.
template <typename T>
T* Child(QWidget& window, const char* name) {
  auto* child = window.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// A real mouse click, so the button's clicked signal fires as it would for a user.
void Click(QWidget& window, const char* button) {
  QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
}

// The list's rows, from top to bottom.
QStringList Items(QWidget& dialog) {
  QStringList items;
  auto* list = Child<QListWidget>(dialog, "lstUrl");
  for (int i = 0; i < list->count(); ++i) {
    items.append(list->item(i)->text());
  }
  return items;
}

class BatchAddressDialogTest : public ::testing::Test {
 protected:
  // Clearing stops message text left by an earlier test from passing as this test's message.
  void SetUp() override { MessageBox::ClearLastText(); }

  // Each call makes a new dialog on the given box text and waits until it is active, so key clicks
  // and focus checks reach it.
  void Open(const QString& box) {
    dialog_ = std::make_unique<BatchAddressDialog>(box, nullptr);
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
  }
  QLineEdit* Address() { return Child<QLineEdit>(*dialog_, "edtUrl"); }
  QListWidget* List() { return Child<QListWidget>(*dialog_, "lstUrl"); }

  std::unique_ptr<BatchAddressDialog> dialog_;
};

TEST_F(BatchAddressDialogTest, ShowsTheBoxOnePerLineAndGivesItBackHoweverItCloses) {
  const struct {
    QString box;
    QStringList items;
    QString after;
  } cases[] = {
      {QString(), {}, QString()},
      {QStringLiteral("p^q^r"), {"p", "q", "r"}, QStringLiteral("p^q^r")},
      {QStringLiteral("p^q^"), {"p", "q"}, QStringLiteral("p^q")},
  };
  // Items are separated by ^ in the box. A trailing ^ gives no empty item and is gone when the
  // list is joined back.
  for (const auto& c : cases) {
    // The Close button, Escape and a plain close() all end the dialog as Accepted, so the editor
    // gets the list back whichever way it was closed.
    for (const auto& close : std::vector<std::function<void(BatchAddressDialog&)>>{
             [](BatchAddressDialog& d) { Click(d, "btnClose"); },
             [](BatchAddressDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
             [](BatchAddressDialog& d) { d.close(); }}) {
      Open(c.box);
      EXPECT_EQ(dialog_->windowTitle(), "批量网址");
      EXPECT_EQ(Items(*dialog_), c.items);
      close(*dialog_);
      EXPECT_FALSE(dialog_->isVisible());
      EXPECT_EQ(dialog_->result(), QDialog::Accepted);
      EXPECT_EQ(dialog_->BoxText(), c.after);
    }
  }
}

TEST_F(BatchAddressDialogTest, AddsTheTrimmedAddressAndRefusesEmptyOrListedOnes) {
  Open(QStringLiteral("http://a/List.htm"));
  Address()->setText(QStringLiteral("  http://a/2.htm "));
  Click(*dialog_, "btnAdd");
  EXPECT_EQ(Items(*dialog_), QStringList({"http://a/List.htm", "http://a/2.htm"}));
  EXPECT_EQ(Address()->text(), "  http://a/2.htm ");  // the box keeps its text
  EXPECT_EQ(MessageBox::LastText(), "");

  const struct {
    const char* typed;
    const char* message;
  } refused[] = {{" \t", "网址不能为空"}, {"HTTP://A/list.HTM", "该网址已经在列表中存在"}};
  for (const auto& c : refused) {
    Address()->setText(QString::fromUtf8(c.typed));
    // Focus goes to the list first, so the check below shows the refusal moving it back to the
    // address box.
    List()->setFocus();
    // Answers the message box that the refusal opens, so the click returns.
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    Click(*dialog_, "btnAdd");
    EXPECT_EQ(MessageBox::LastText().toStdString(), c.message);
    EXPECT_TRUE(Address()->hasFocus()) << c.message;
    EXPECT_EQ(Items(*dialog_).size(), 2);
  }
}

TEST_F(BatchAddressDialogTest, RemovesEditsAndClearsOnlyWhatIsChosen) {
  Open(QStringLiteral("p^q^r"));
  // With nothing selected, Delete leaves the list alone; with row 1 current, it removes q.
  List()->clearSelection();
  Click(*dialog_, "btnDelete");
  EXPECT_EQ(Items(*dialog_), QStringList({"p", "q", "r"}));
  List()->setCurrentRow(1);
  Click(*dialog_, "btnDelete");
  EXPECT_EQ(Items(*dialog_), QStringList({"p", "r"}));

  // A double click moves the item into the box for editing.
  const QRect second = List()->visualItemRect(List()->item(1));
  // A single click first makes r the current item before the double click.
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(Address()->text(), "r");
  EXPECT_EQ(Items(*dialog_), QStringList({"p"}));

  // Clearing asks first: No keeps the list, Yes empties it, and an empty list gives back an empty
  // box.
  MessageBox::setNextAnswer(MessageBox::Answer::No);
  Click(*dialog_, "btnClear");
  EXPECT_EQ(MessageBox::LastText(), "您确定全部清空该网址列表吗？");
  EXPECT_EQ(Items(*dialog_), QStringList({"p"}));
  MessageBox::setNextAnswer(MessageBox::Answer::Yes);
  Click(*dialog_, "btnClear");
  EXPECT_TRUE(Items(*dialog_).isEmpty());
  Click(*dialog_, "btnClose");
  EXPECT_EQ(dialog_->BoxText(), "");
}

TEST_F(BatchAddressDialogTest, PasteReplacesTheListWithTheClipboardsItems) {
  Open(QStringLiteral("old"));
  // The clipboard text is split at line breaks and commas, the quoted item keeps its blank, and
  // the items replace old.
  QApplication::clipboard()->setText(
      QStringLiteral("http://a/1.htm\r\nhttp://a/2.htm\n\"http://a/3 4.htm\",http://a/5.htm\n"));
  Click(*dialog_, "btnPaste");
  EXPECT_EQ(Items(*dialog_), QStringList({"http://a/1.htm", "http://a/2.htm", "http://a/3 4.htm",
                                          "http://a/5.htm"}));
}

TEST_F(BatchAddressDialogTest, TheGeneratorAppendsItsRunAfterTheItems) {
  Open(QStringLiteral("first"));
  // OnNextDialog runs its handler on the next dialog that opens, here the generator, so the test
  // can fill it and press OK.
  test::OnNextDialog([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "批量添加");
    Child<QLineEdit>(dialog, "edtUrl")->setText(QStringLiteral("list_(*).html"));
    // From 0 to 100 in steps of 50, with the default width of 2, gives 00, 50 and 100. Numbers are
    // padded to two digits, and the longer 100 is kept whole.
    Child<QSpinBox>(dialog, "edtSZStart")->setValue(0);
    Child<QSpinBox>(dialog, "edtSZEnd")->setValue(100);
    Child<QSpinBox>(dialog, "edtBJ")->setValue(50);
    Click(dialog, "btnOk");
  });
  Click(*dialog_, "btnBatchAdd");
  EXPECT_EQ(Items(*dialog_),
            QStringList({"first", "list_00.html", "list_50.html", "list_100.html"}));

  // A cancelled generator adds nothing.
  test::OnNextDialog([](QDialog& dialog) {
    Child<QLineEdit>(dialog, "edtUrl")->setText(QStringLiteral("x_(*)"));
    Click(dialog, "btnCancel");
  });
  Click(*dialog_, "btnBatchAdd");
  EXPECT_EQ(Items(*dialog_).size(), 4);
}

class BatchGeneratorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBox::ClearLastText();
    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
  }
  template <typename T>
  T* Box(const char* name) {
    return Child<T>(dialog_, name);
  }

  // The generator is shown on its own, with no parent.
  BatchGeneratorDialog dialog_{nullptr};
};

TEST_F(BatchGeneratorDialogTest, StartsInNumberModeWithTheLetterBoxesClosed) {
  EXPECT_TRUE(Box<QRadioButton>("rdoSZ")->isChecked());
  EXPECT_EQ(Box<QSpinBox>("edtSZStart")->value(), 0);
  EXPECT_EQ(Box<QSpinBox>("edtSZEnd")->value(), 0);
  EXPECT_EQ(Box<QSpinBox>("edtSZLEn")->value(), 2);
  EXPECT_EQ(Box<QSpinBox>("edtBJ")->value(), 1);
  // One character per box, in the order listed: 1 for enabled, 0 for disabled.
  const auto enabled = [this] {
    std::string states;
    for (const char* name :
         {"edtSZStart", "edtSZEnd", "edtSZLEn", "edtBJ", "edtZMStart", "edtZMEnd"}) {
      states += Box<QWidget>(name)->isEnabled() ? '1' : '0';
    }
    return states;
  };
  EXPECT_EQ(enabled(), "111100");
  Box<QRadioButton>("rdoZM")->click();
  // Letter mode disables the two number boxes and enables the letter boxes, while the width and
  // step boxes stay enabled.
  EXPECT_EQ(enabled(), "001111");
}

TEST_F(BatchGeneratorDialogTest, RefusalsSayWhyAndFocusTheirBox) {
  // From 0 to 2,000,000,000 in steps of 1 would be far over the 100000-address cap. 乙 is refused
  // because only ASCII letters, digits or symbols may end the range.
  const struct {
    const char* address;
    bool letters;
    int first;
    int last;
    const char* firstLetter;
    const char* lastLetter;
    const char* message;
    const char* focused;
  } cases[] = {
      {" ", false, 0, 0, "", "", "网址不能为空，请重新输入", "edtUrl"},
      {"list.html", false, 0, 0, "", "", "网址中必须包含通配符", "edtUrl"},
      {"(*)", false, 3, 1, "", "", "数字起始值必须小于结束值", "edtSZStart"},
      {"(*)", false, 0, 2'000'000'000, "", "",
       "一次最多生成100000个网址，请缩小数字范围或加大步进值", "edtSZStart"},
      {"(*)", true, 0, 0, "", "z", "字母起始值或结束值不能为空", "edtZMStart"},
      {"(*)", true, 0, 0, "z", "a", "字母起始值必须小于结束值", "edtZMStart"},
      {"(*)", true, 0, 0, "a", "乙", "字母起始值和结束值只能是英文字母、数字或符号", "edtZMEnd"},
  };
  // Each case fills every box anew and puts focus on the step box, so the focused box shows where
  // each refusal sent it.
  for (const auto& c : cases) {
    Box<QLineEdit>("edtUrl")->setText(QString::fromUtf8(c.address));
    Box<QRadioButton>(c.letters ? "rdoZM" : "rdoSZ")->click();
    Box<QSpinBox>("edtSZStart")->setValue(c.first);
    Box<QSpinBox>("edtSZEnd")->setValue(c.last);
    Box<QLineEdit>("edtZMStart")->setText(QString::fromUtf8(c.firstLetter));
    Box<QLineEdit>("edtZMEnd")->setText(QString::fromUtf8(c.lastLetter));
    Box<QSpinBox>("edtBJ")->setFocus();
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    Click(dialog_, "btnOk");
    EXPECT_EQ(MessageBox::LastText().toStdString(), c.message);
    EXPECT_TRUE(Box<QWidget>(c.focused)->hasFocus()) << c.message;
    // A refused OK leaves the dialog open with nothing generated.
    EXPECT_TRUE(dialog_.isVisible()) << c.message;
    EXPECT_TRUE(dialog_.Generated().empty());
  }
}

TEST_F(BatchGeneratorDialogTest, LettersReplaceEveryWildcard) {
  Box<QLineEdit>("edtUrl")->setText(QStringLiteral("list_(*).html?k=(*)"));
  Box<QRadioButton>("rdoZM")->click();
  Box<QLineEdit>("edtZMStart")->setText(QStringLiteral("x"));
  Box<QLineEdit>("edtZMEnd")->setText(QStringLiteral("z"));
  Click(dialog_, "btnOk");
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  // From x to z gives three addresses, each with both wildcards replaced by the same letter.
  EXPECT_EQ(dialog_.Generated(),
            (std::vector<std::string>{"list_x.html?k=x", "list_y.html?k=y", "list_z.html?k=z"}));
}

}  // namespace
}  // namespace qorvane::ui
