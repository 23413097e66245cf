// The dialog "邮件发送设置": the kept account shown with its password masked, saving it with
// the password protected in the store, and the connection test against a real SMTP server
// on loopback.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "mail/ui/MailSettingsDialog.h"
#include "mail/ui/MailWindowFixture.h"
#include "store/Settings.h"
#include "support/StoreDump.h"

namespace qorvane::ui {
namespace {

using test::SmtpPeer;

// The same mixed password as the vault test, searched for in the store file's bytes.
constexpr const char* kPassword = "Zq8-密码-s3cret";

class MailSettingsWindow : public MailWindowTest {
 protected:
  // Looks a child up by object name. findChild returns null when no child has that name.
  template <typename T>
  static T* Find(MailSettingsDialog& dialog, const char* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
  }
  // Always picks "不加密". Tests that need another security choice set it after calling Fill.
  static void Fill(MailSettingsDialog& dialog, const mail::MailAccount& account) {
    Find<QLineEdit>(dialog, "edtServer")->setText(QString::fromStdString(account.host));
    Find<QSpinBox>(dialog, "edtPort")->setValue(account.port);
    Find<QLineEdit>(dialog, "edtName")->setText(QString::fromStdString(account.user));
    Find<QLineEdit>(dialog, "edtPass")->setText(QString::fromStdString(account.password));
    auto* security = Find<QComboBox>(dialog, "cboSecurity");
    security->setCurrentIndex(security->findText(QStringLiteral("不加密")));
  }
};

TEST_F(MailSettingsWindow, TheAccountIsSavedWithItsPasswordProtected) {
  MailSettingsDialog dialog(Services(), nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("邮件发送设置"));
  // Before anything is saved, the dialog shows the system account chosen and the password masked.
  EXPECT_TRUE(Find<QRadioButton>(dialog, "rbSystemAccount")->isChecked());
  auto* password = Find<QLineEdit>(dialog, "edtPass");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(Find<QLineEdit>(dialog, "edtSenderTitle")->text(), QStringLiteral("**先生/女士"));

  // PeerAccount's argument is used as the port, and the test expects 465 to come back from the
  // store.
  mail::MailAccount account = PeerAccount(465);
  account.host = "smtp.example.com";
  account.password = kPassword;
  Fill(dialog, account);
  auto* security = Find<QComboBox>(dialog, "cboSecurity");
  // Replaces the plain choice Fill made, so the stored security must read back as Tls.
  security->setCurrentIndex(security->findText(QStringLiteral("SSL/TLS")));
  Find<QRadioButton>(dialog, "rbOwnAccount")->setChecked(true);
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Find<QPushButton>(dialog, "btnOk")->click();
  EXPECT_EQ(MessageBox::LastText(), QStringLiteral("设置完成!"));
  // The dialog stays open after the confirmation.
  EXPECT_TRUE(dialog.isVisible());

  // The clear password must not appear anywhere in the store file. yhSMailPass must hold sealed
  // text.
  EXPECT_EQ(test::CompanyStoreBytes(fixture_.AppDir()).find(kPassword), std::string::npos);
  EXPECT_TRUE(
      mail::PasswordVault::IsProtected(store::ReadSetting(fixture_.Stores(), "yhSMailPass", "")));
  const mail::MailAccount kept = mail::ReadOwnAccount(fixture_.Stores(), config_, vault_);
  EXPECT_EQ(kept.host, "smtp.example.com");
  EXPECT_EQ(kept.port, 465);
  EXPECT_EQ(kept.security, mail::MailSecurity::Tls);
  EXPECT_EQ(kept.user, SmtpPeer::kUser);
  EXPECT_EQ(kept.password, kPassword);
  EXPECT_EQ(mail::ChosenAccountKind(fixture_.Stores()), mail::AccountKind::Own);

  // Shown again as kept, the password masked.
  MailSettingsDialog again(Services(), nullptr);
  // A new dialog shows the saved own account, with SSL/TLS and the password still masked.
  EXPECT_TRUE(Find<QRadioButton>(again, "rbOwnAccount")->isChecked());
  EXPECT_EQ(Find<QLineEdit>(again, "edtServer")->text(), QStringLiteral("smtp.example.com"));
  EXPECT_EQ(Find<QComboBox>(again, "cboSecurity")->currentText(), QStringLiteral("SSL/TLS"));
  EXPECT_EQ(Find<QLineEdit>(again, "edtPass")->echoMode(), QLineEdit::Password);
}

TEST_F(MailSettingsWindow, OnlyThePlainChoiceWarnsThatTheLoginMayGoInClear) {
  MailSettingsDialog dialog(Services(), nullptr);
  // The dialog is shown because isVisible is false for every child of a window that has not been
  // shown.
  dialog.show();
  auto* security = Find<QComboBox>(dialog, "cboSecurity");
  auto* note = Find<QLabel>(dialog, "lblSecurityNote");
  for (const char* choice : {"不加密", "STARTTLS", "SSL/TLS"}) {
    security->setCurrentIndex(security->findText(QString::fromUtf8(choice)));
    // The note is visible only for "不加密".
    EXPECT_EQ(note->isVisible(), std::string(choice) == "不加密") << choice;
  }
}

TEST_F(MailSettingsWindow, TheConnectionTestTellsHowItWent) {
  struct Case {
    const char* name;
    std::string password;
    bool connects;
  };
  for (const Case& c : {Case{"the right password", SmtpPeer::kPassword, true},
                        Case{"a wrong password", "wrong", false}}) {
    MailSettingsDialog dialog(Services(), nullptr);
    dialog.show();
    // Each case builds a new dialog filled with the peer's account and that case's password.
    mail::MailAccount account = PeerAccount(peer_.Port());
    account.password = c.password;
    Fill(dialog, account);
    // Cleared so that text from an earlier case cannot satisfy this one.
    MessageBox::ClearLastText();
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    auto* test = Find<QPushButton>(dialog, "btnTest");
    test->click();
    if (c.connects) {
      EXPECT_EQ(MessageBox::LastText(), QStringLiteral("连接邮件服务器成功!")) << c.name;
    } else {
      // A failure must start with the fixed prefix followed by a 5, the first digit of the
      // server's refusal code.
      EXPECT_TRUE(MessageBox::LastText().startsWith(QStringLiteral("连接失败，错误信息：5")))
          << c.name << ": " << MessageBox::LastText().toStdString();
    }
    // The test button is enabled again after each try.
    EXPECT_TRUE(test->isEnabled()) << c.name;
  }
  // Both connection tests closed their connections. The kind is still System and no host was
  // stored, so testing saved nothing.
  EXPECT_TRUE(peer_.AllConnectionsClosed());
  // A test saves nothing.
  EXPECT_EQ(mail::ChosenAccountKind(fixture_.Stores()), mail::AccountKind::System);
  EXPECT_TRUE(store::ReadSetting(fixture_.Stores(), "yhSMailHost", "").empty());
}

}  // namespace
}  // namespace qorvane::ui
