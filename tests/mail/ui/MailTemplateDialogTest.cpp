// The dialog "邮件模板": the one template row made, then changed, never a second one; cancel
// keeps nothing; a save that fails keeps the dialog and its texts.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/ui/MessageBox.h"
#include "mail/MailTemplate.h"
#include "mail/ui/MailTemplateDialog.h"
#include "support/StoreFixture.h"

namespace qorvane::ui {
namespace {

class MailTemplateWindow : public ::testing::Test {
 protected:
  // Clears the text the message box last showed, so the LastText check in a test sees only what
  // that test's own steps showed.
  void SetUp() override { MessageBox::ClearLastText(); }

  // Opens the dialog, writes both texts and presses the button of that name.
  void Edit(const char* button, const QString& subject, const QString& body) {
    // The dialog lives on the stack, so each call loads whatever the store holds at that moment
    // and is destroyed when Edit returns.
    MailTemplateDialog dialog(fixture_.Stores(), nullptr);
    dialog.show();
    dialog.findChild<QLineEdit*>(QStringLiteral("edtTitle"))->setText(subject);
    dialog.findChild<QPlainTextEdit*>(QStringLiteral("mmoNote"))->setPlainText(body);
    dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    // Both OK and Cancel are expected to close the dialog; the button name is streamed so that a
    // failure tells which button left it open.
    EXPECT_FALSE(dialog.isVisible()) << button;
  }
  // Counts the rows of the mailmb table in the company store; these tests expect it never to
  // exceed one.
  std::int64_t Rows() {
    return fixture_.Stores().OpenCompanyQuery("select count(*) from mailmb").Int(0);
  }

  test::StoreFixture fixture_;
};

TEST_F(MailTemplateWindow, TheFirstSaveMakesTheRowAndLaterOnesChangeIt) {
  // Emptying the table first means the dialog opens with no template, and the first save has to
  // insert the row.
  fixture_.Stores().Exec(store::StoreId::Company, "delete from mailmb", {});
  {
    // A dialog opened on the empty table shows the expected title and an empty subject; the inner
    // block destroys it before the edits begin.
    MailTemplateDialog dialog(fixture_.Stores(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("邮件模板"));
    EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("edtTitle"))->text().isEmpty());
  }
  // The first OK inserts the row and the second updates it. The count stays at 1, and the stored
  // texts are those of the second save.
  Edit("btnOk", QStringLiteral("您好，COMPANY_NAME"), QStringLiteral("LINKNAME：\n合作"));
  EXPECT_EQ(Rows(), 1);
  Edit("btnOk", QStringLiteral("再次问候COMPANY_NAME"), QStringLiteral("第二版"));
  EXPECT_EQ(Rows(), 1);
  const mail::MailTemplate kept = mail::ReadMailTemplate(fixture_.Stores());
  EXPECT_EQ(kept.subject, "再次问候COMPANY_NAME");
  EXPECT_EQ(kept.body, "第二版");

  // Cancel also closes the dialog, but the stored subject stays as the second save wrote it.
  Edit("btnCancel", QStringLiteral("不要"), QStringLiteral("不要"));
  EXPECT_EQ(mail::ReadMailTemplate(fixture_.Stores()).subject, "再次问候COMPANY_NAME");

  // A newly opened dialog fills its note field from the stored body.
  MailTemplateDialog shown(fixture_.Stores(), nullptr);
  EXPECT_EQ(shown.findChild<QPlainTextEdit*>(QStringLiteral("mmoNote"))->toPlainText(),
            QStringLiteral("第二版"));
}

TEST_F(MailTemplateWindow, AFailedSaveIsToldAndTheTextsStay) {
  MailTemplateDialog dialog(fixture_.Stores(), nullptr);
  dialog.show();
  // The store becomes read-only only after the dialog has loaded. Loading still works, but the
  // save behind btnOk fails.
  fixture_.SetReadOnly(store::StoreId::Company, true);
  dialog.findChild<QLineEdit*>(QStringLiteral("edtTitle"))->setText(QStringLiteral("新主题"));
  // Queues the answer for the error box of the failed save, so the click returns.
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
  EXPECT_TRUE(MessageBox::LastText().startsWith(QStringLiteral("邮件模板保存失败：")))
      << MessageBox::LastText().toStdString();
  // The dialog stays open and keeps the typed subject, so the user can try again.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edtTitle"))->text(),
            QStringLiteral("新主题"));
  // Every check above is an EXPECT, so this line is reached even when one of them fails.
  fixture_.SetReadOnly(store::StoreId::Company, false);
}

}  // namespace
}  // namespace qorvane::ui
