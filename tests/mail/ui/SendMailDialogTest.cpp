// The window "发送邮件" against a real SMTP server on loopback: a mail with an attachment
// arriving whole, the messages of a failed connection and of a refusal, the checks that stop
// before connecting, the question asked while offline, and the account chosen again after
// the settings.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "mail/MailTexts.h"
#include "mail/ui/MailWindowFixture.h"
#include "mail/ui/SendMailDialog.h"
#include "support/TempDir.h"

namespace qorvane::ui {
namespace {

using test::SmtpPeer;

// Characters outside GB2312, common in names.
constexpr const char* kSubject = "喆堃珅贸易有限公司，您好！诚邀合作";

// Builds on MailWindowTest, so each test has a live SMTP peer on loopback plus the stores, vault
// and transport. The helpers reach widgets and actions by their object names.
class SendMailWindow : public MailWindowTest {
 protected:
  // The standard draft has one recipient with a dot after the at, a recipient name, and a subject
  // and body with uncommon characters. Tests change copies of it.
  static mail::MailMessage Draft() {
    mail::MailMessage draft;
    draft.recipients = "buyer@client.test";
    draft.recipientName = "王珅";
    draft.subject = kSubject;
    draft.body = "尊敬的王珅：\n第二行\n";
    return draft;
  }

  std::unique_ptr<SendMailDialog> Open(const mail::MailMessage& draft,
                                       std::function<bool()> isOnline = {}) {
    // Services() gives the dialog the fixture's stores, config, vault and transport. When the
    // caller supplies no isOnline, an empty std::function is passed on.
    auto dialog = std::make_unique<SendMailDialog>(Services(), draft, std::move(isOnline), nullptr);
    // The send pause is set to zero so the tests do not wait on it.
    dialog->SetSendPause(std::chrono::milliseconds(0));
    dialog->show();
    return dialog;
  }

  template <typename T>
  static T* Find(SendMailDialog& dialog, const char* name) {
    // findChild returns nullptr when no child has that name and type. The callers dereference the
    // result directly.
    return dialog.findChild<T*>(QString::fromLatin1(name));
  }
  static QString Field(SendMailDialog& dialog, const char* name) {
    return Find<QLineEdit>(dialog, name)->text();
  }
  static QString Panel(SendMailDialog& dialog, const char* name) {
    return Find<QLabel>(dialog, name)->text();
  }
  // Sending goes through the actSend action, the same one the window's own command uses.
  static void Send(SendMailDialog& dialog) { Find<QAction>(dialog, "actSend")->trigger(); }
};

TEST_F(SendMailWindow, AMailWithItsAttachmentArrivesWhole) {
  SaveOwnAccount(PeerAccount(peer_.Port()));
  const test::TempDir files;
  // Binary bytes, a NUL among them, that a text transfer would change.
  constexpr char kHead[] = "PK\x03\x04\r\n\0\xff\xfe line\n";
  // sizeof counts the literal's closing NUL, so subtracting one keeps exactly 15 bytes, the
  // embedded NUL among them. The length-taking constructor does not stop at that NUL. With the
  // 3000 'x' appended, the attachment is 3015 bytes.
  std::string bytes(kHead, sizeof kHead - 1);
  bytes += std::string(3000, 'x');
  // The file name has non-ASCII characters and must arrive unchanged as attachmentName.
  files.Write("报价单.bin", bytes);
  auto dialog = Open(Draft());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("发送邮件"));
  // With an own account saved, the account panel names the own mailbox and the sender field shows
  // the peer's user.
  EXPECT_EQ(Panel(*dialog, "pnlAccount"), QStringLiteral("使用自己设置的邮箱发送"));
  EXPECT_EQ(Field(*dialog, "edtFJR"), QString::fromLatin1(SmtpPeer::kUser));
  EXPECT_EQ(Field(*dialog, "edtSJRName"), QStringLiteral("王珅"));
  Find<QLineEdit>(*dialog, "edtFile")->setText(QString::fromStdString(files.File("报价单.bin")));

  // One OK is queued for the completion box. AnsweredTexts then lists every box the dialog asked,
  // and here that is only the completion text.
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Send(*dialog);
  EXPECT_EQ(MessageBox::AnsweredTexts(), QStringList{QStringLiteral("发送完成！")});
  EXPECT_EQ(Panel(*dialog, "pnlProgress"), QStringLiteral("发送完成"));
  EXPECT_TRUE(Find<QAction>(*dialog, "actSend")->isEnabled());
  EXPECT_TRUE(Find<QAction>(*dialog, "actExit")->isEnabled());

  // The envelope sender is the peer user because PeerAccount copies user into sender. The
  // attachment must equal the sent bytes exactly.
  const std::vector<test::ReceivedMail> mails = peer_.Mails();
  ASSERT_EQ(mails.size(), 1U);
  EXPECT_EQ(mails[0].envelopeFrom, SmtpPeer::kUser);
  EXPECT_EQ(mails[0].envelopeTo, std::vector<std::string>{"buyer@client.test"});
  EXPECT_EQ(mails[0].subject, kSubject);
  // The To header is only searched for the recipient name, not compared whole.
  EXPECT_NE(mails[0].to.find("王珅"), std::string::npos) << mails[0].to;
  EXPECT_NE(mails[0].body.find("第二行"), std::string::npos);
  EXPECT_EQ(mails[0].attachmentName, "报价单.bin");
  EXPECT_EQ(mails[0].attachment, bytes);
}

TEST_F(SendMailWindow, AFailedConnectionIsToldThenTheFailureWithoutReason) {
  // The account points at test::ClosedLoopbackPort(), where the test expects the connection to
  // fail.
  SaveOwnAccount(PeerAccount(test::ClosedLoopbackPort()));
  auto dialog = Open(Draft());
  // Two OKs are queued: one for the connection error and one for the send-failure box that follows
  // it.
  MessageBox::setNextAnswers({MessageBox::Answer::Ok, MessageBox::Answer::Ok});
  Send(*dialog);
  const QStringList texts = MessageBox::AnsweredTexts();
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[0].startsWith(QStringLiteral("连接失败，错误信息：")));
  // The connection message must carry a reason after its prefix, while the failure message that
  // follows ends right after its prefix.
  EXPECT_GT(texts[0].size(), QStringLiteral("连接失败，错误信息：").size()) << "no reason given";
  EXPECT_EQ(texts[1], QStringLiteral("发送失败！\n失败原因："));
  // The progress panel shows the finished text even though nothing was delivered.
  EXPECT_EQ(Panel(*dialog, "pnlProgress"), QStringLiteral("发送完成"));
}

TEST_F(SendMailWindow, ARefusedLoginTellsTheServersReasonAndKeepsTheFields) {
  mail::MailAccount account = PeerAccount(peer_.Port());
  account.password = "wrong";
  SaveOwnAccount(account);
  auto dialog = Open(Draft());
  // Sending twice from the same dialog shows that a refused login leaves it ready for another
  // attempt. Each round clears the recorded texts, so exactly one box is counted per attempt.
  for (int attempt = 0; attempt < 2; ++attempt) {
    MessageBox::ClearLastText();
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    Send(*dialog);
    ASSERT_EQ(MessageBox::AnsweredTexts().size(), 1);
    const QString text = MessageBox::AnsweredTexts()[0];
    // The reason starts with '5', the first digit of an SMTP permanent-failure reply, so the
    // server's own answer is what is shown.
    EXPECT_TRUE(text.startsWith(QStringLiteral("发送失败！\n失败原因：5"))) << text.toStdString();
  }
  EXPECT_EQ(Field(*dialog, "edtSJR"), QStringLiteral("buyer@client.test"));
  EXPECT_EQ(Field(*dialog, "edtTitle"), QString::fromUtf8(kSubject));
  EXPECT_TRUE(peer_.Mails().empty());
}

// Each case stops before any connection is made.
TEST_F(SendMailWindow, WhatCannotGoStopsBeforeConnecting) {
  const test::TempDir files;
  const std::string missing = files.File("不在.txt");
  // Each case has a change to the standard account or draft, the account kind to save, and the
  // expected box text and progress-panel text.
  struct Case {
    const char* name;
    bool ownAccount;
    std::function<void(mail::MailAccount&, mail::MailMessage&)> change;
    std::string message;
    std::string status;
  };
  // The address cases need a dot after the at. 'sales@peer' has none, 'wang.li@client' has its
  // only dot before the at, and 'buyer@client' has no dot at all.
  const Case cases[] = {
      {"a sender without a dot after the at", true,
       [](mail::MailAccount& account, mail::MailMessage&) { account.user = "sales@peer"; },
       "发件人地址格式不正确！", "发件人地址格式不正确"},
      {"a recipient whose first dot comes before the at", true,
       [](mail::MailAccount&, mail::MailMessage& draft) { draft.recipients = "wang.li@client"; },
       "收件人地址格式不正确！", "收件人地址格式不正确"},
      {"a recipient without any dot", true,
       [](mail::MailAccount&, mail::MailMessage& draft) { draft.recipients = "buyer@client"; },
       "收件人地址格式不正确！", "收件人地址格式不正确"},
      {"a missing attachment", true,
       [&](mail::MailAccount&, mail::MailMessage& draft) { draft.attachmentPath = missing; },
       mail::MissingAttachmentText(missing), mail::MissingAttachmentText(missing)},
      {"no system mailbox in the installation",
       false,
       {},
       mail::kNoSystemMailbox,
       mail::kNoSystemMailbox},
      {"an own account without a server", true,
       [](mail::MailAccount& account, mail::MailMessage&) { account.host.clear(); },
       mail::kNoOwnServer, mail::kNoOwnServer},
  };
  // Each case starts again from PeerAccount and Draft, saves the account as the own or the system
  // kind, and opens its own dialog.
  for (const Case& c : cases) {
    mail::MailAccount account = PeerAccount(peer_.Port());
    mail::MailMessage draft = Draft();
    if (c.change) {
      c.change(account, draft);
    }
    // The no-system-mailbox case saves the system kind while config_ keeps its system fields
    // unset, which the last test of this file fills in.
    mail::SaveOwnAccount(fixture_.Stores(), vault_, account,
                         c.ownAccount ? mail::AccountKind::Own : mail::AccountKind::System);
    auto dialog = Open(draft);
    MessageBox::ClearLastText();
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    Send(*dialog);
    EXPECT_EQ(MessageBox::AnsweredTexts(), QStringList{QString::fromStdString(c.message)})
        << c.name;
    EXPECT_EQ(Panel(*dialog, "pnlProgress").toStdString(), c.status) << c.name;
    EXPECT_TRUE(Find<QAction>(*dialog, "actSend")->isEnabled()) << c.name;
  }
  // The peer saw no event across all six cases, so every check stopped before a connection was
  // made.
  EXPECT_TRUE(peer_.Events().empty());
}

TEST_F(SendMailWindow, OfflineTheQuestionComesFirstAndNoSendsNothing) {
  SaveOwnAccount(PeerAccount(peer_.Port()));
  // isOnline always reports offline, so every send asks the question first.
  auto dialog = Open(Draft(), [] { return false; });
  // Answering No stops the send: only the question was shown, the progress panel stays empty and
  // the peer saw nothing.
  MessageBox::setNextAnswer(MessageBox::Answer::No);
  Send(*dialog);
  EXPECT_EQ(MessageBox::AnsweredTexts(),
            QStringList{QStringLiteral("网络未能正常连接，您确定要发送邮件吗？")});
  EXPECT_TRUE(Panel(*dialog, "pnlProgress").isEmpty());
  EXPECT_TRUE(peer_.Events().empty());

  MessageBox::ClearLastText();
  // Yes, then OK: the question comes first, then the completion box, and exactly one mail arrives.
  MessageBox::setNextAnswers({MessageBox::Answer::Yes, MessageBox::Answer::Ok});
  Send(*dialog);
  EXPECT_EQ(MessageBox::AnsweredTexts(),
            (QStringList{QStringLiteral("网络未能正常连接，您确定要发送邮件吗？"),
                         QStringLiteral("发送完成！")}));
  EXPECT_EQ(peer_.Mails().size(), 1U);
}

TEST_F(SendMailWindow, AfterTheSettingsTheAccountKindAndSenderAreReadAgain) {
  // The config names a system mailbox, and the account is saved as the system kind. So the window
  // opens on the system mailbox, with that user as the sender.
  config_.systemMailHost = "127.0.0.1";
  config_.systemMailUser = "system@qorvane.test";
  mail::SaveOwnAccount(fixture_.Stores(), vault_, PeerAccount(peer_.Port()),
                       mail::AccountKind::System);
  auto dialog = Open(Draft());
  EXPECT_EQ(Panel(*dialog, "pnlAccount"), QStringLiteral("使用系统附带邮箱发送"));
  EXPECT_EQ(Field(*dialog, "edtFJR"), QStringLiteral("system@qorvane.test"));

  // The settings dialog opens modally: choose the own account there, save, leave.
  QTimer::singleShot(0, dialog.get(), [] {
    auto* settings = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A fatal assertion here leaves only the lambda, not the test body.
    ASSERT_NE(settings, nullptr);
    settings->findChild<QRadioButton*>(QStringLiteral("rbOwnAccount"))->setChecked(true);
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    // OK saves, and its message takes the queued OK. Then reject closes the settings dialog so
    // that the trigger below returns.
    settings->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    settings->reject();
  });
  // trigger returns only after the modal settings dialog closes, so the zero-delay timer queued
  // above runs inside that dialog's event loop.
  Find<QAction>(*dialog, "actMailSet")->trigger();
  // After the settings close, the panel and sender are read again and show the own account and its
  // user.
  EXPECT_EQ(MessageBox::LastText(), QStringLiteral("设置完成!"));
  EXPECT_EQ(Panel(*dialog, "pnlAccount"), QStringLiteral("使用自己设置的邮箱发送"));
  EXPECT_EQ(Field(*dialog, "edtFJR"), QString::fromLatin1(SmtpPeer::kUser));
}

}  // namespace
}  // namespace qorvane::ui
