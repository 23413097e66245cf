/*
 * Builds the send-mail window from a draft: a tool bar with send, settings and exit actions, a
 * grid of fields, and a status bar whose two panels show the account kind and the progress. Send
 * gathers the fields into a message, checks it in MessageCanGo, then calls SendAfterPause, which
 * waits the pause in a local event loop and sends through a WorkerTransport wrapped around the
 * setup's transport. While sending_ is set, the tool actions are disabled and reject ignores
 * closing, because the send's event loops run on this window's stack. ReadAccountChoice runs at
 * construction and after the settings dialog, so kind_, kindHasServer_ and the sender field follow
 * the stored settings.
 */
#include "mail/ui/SendMailDialog.h"

#include <QAction>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

#include "base/ui/DialogButtons.h"
#include "base/ui/FileDialog.h"
#include "base/ui/MessageBox.h"
#include "base/ui/ReadOnlyField.h"
#include "mail/MailAddress.h"
#include "mail/MailSending.h"
#include "mail/MailTexts.h"
#include "mail/ui/MailSettingsDialog.h"
#include "mail/ui/WorkerTransport.h"

namespace qorvane::ui {
namespace {

// The core's texts end a line with "\r"; a message box breaks lines at "\n".
QString BoxText(const std::string& text) {
  // Every "\r" becomes "\n", so "line one\rline two" shows as two lines in the box.
  return QString::fromStdString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace

SendMailDialog::SendMailDialog(const MailSetup& setup, const mail::MailMessage& draft,
                               std::function<bool()> isOnline, QWidget* parent)
    : QDialog(parent), setup_(setup), isOnline_(std::move(isOnline)) {
  setWindowTitle(QStringLiteral("发送邮件"));
  setObjectName(QStringLiteral("SendMailDialog"));
  auto* layout = new QVBoxLayout(this);
  auto* tools = new QToolBar(this);
  tools->setObjectName(QStringLiteral("tbMail"));
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  send_ = tools->addAction(QStringLiteral("发送邮件(&S)"));
  send_->setObjectName(QStringLiteral("actSend"));
  settings_ = tools->addAction(QStringLiteral("邮箱设置(&S)"));
  settings_->setObjectName(QStringLiteral("actMailSet"));
  exit_ = tools->addAction(QStringLiteral("退出(&Q)"));
  exit_->setObjectName(QStringLiteral("actExit"));
  layout->setMenuBar(tools);
  connect(send_, &QAction::triggered, this, &SendMailDialog::Send);
  connect(settings_, &QAction::triggered, this, &SendMailDialog::OpenMailSettings);
  // Exit goes through the overridden reject, so it has no effect while a send runs.
  connect(exit_, &QAction::triggered, this, &SendMailDialog::reject);

  // Stretch factor 1 gives the field grid all spare height; the status bar keeps its natural
  // height.
  layout->addLayout(BuildFields(draft), 1);
  auto* status = new QStatusBar(this);
  status->setObjectName(QStringLiteral("stbMail"));
  status->setSizeGripEnabled(false);
  accountPanel_ = new QLabel(QStringLiteral("发送方式："), status);
  accountPanel_->setObjectName(QStringLiteral("pnlAccount"));
  progressPanel_ = new QLabel(status);
  progressPanel_->setObjectName(QStringLiteral("pnlProgress"));
  status->addWidget(accountPanel_);
  status->addWidget(progressPanel_, 1);
  layout->addWidget(status);

  // Runs after the fields and panels exist, because it writes sender_ and accountPanel_.
  ReadAccountChoice();
  recipient_->setFocus();
  resize(600, 480);
}

QLayout* SendMailDialog::BuildFields(const mail::MailMessage& draft) {
  auto* grid = new QGridLayout;
  int row = 0;
  const auto addLine = [&](const char* caption, const char* name, const std::string& text,
                           int span = 2) {
    auto* edit = new QLineEdit(QString::fromStdString(text), this);
    edit->setObjectName(QString::fromLatin1(name));
    grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
    grid->addWidget(edit, row++, 1, 1, span);
    return edit;
  };
  // Left empty here; ReadAccountChoice fills it from the chosen account, and the person cannot
  // edit it.
  sender_ = addLine("发 件 人：", "edtFJR", {});
  MakeReadOnlyField(*sender_);
  recipient_ = addLine("收 件 人：", "edtSJR", draft.recipients);
  recipientName_ = addLine("收件人昵称：", "edtSJRName", draft.recipientName);
  subject_ = addLine("邮件标题：", "edtTitle", draft.subject);
  // Spans only one column so the choose button can take column 2 of the same row; row - 1 is that
  // row because addLine has already advanced row.
  attachment_ = addLine("附    件：", "edtFile", draft.attachmentPath, 1);
  QPushButton* choose = NamedButton(QStringLiteral("附件"), "btnFile", this);
  grid->addWidget(choose, row - 1, 2);
  connect(choose, &QPushButton::clicked, this, &SendMailDialog::ChooseAttachment);
  body_ = new QPlainTextEdit(QString::fromStdString(draft.body), this);
  body_->setObjectName(QStringLiteral("sMailInfo"));
  // The body takes the row after the last line across all three columns, and only that row
  // stretches.
  grid->addWidget(body_, row, 0, 1, 3);
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(1, 1);
  return grid;
}

void SendMailDialog::ReadAccountChoice() {
  // kindHasServer_ is kept so MessageCanGo can refuse without building the account again.
  kind_ = mail::ChosenAccountKind(setup_.stores);
  accountPanel_->setText(kind_ == mail::AccountKind::Own ? QStringLiteral("使用自己设置的邮箱发送")
                                                         : QStringLiteral("使用系统附带邮箱发送"));
  const mail::MailAccount account =
      mail::AccountOfKind(kind_, setup_.stores, setup_.config, setup_.vault);
  sender_->setText(QString::fromStdString(account.sender));
  kindHasServer_ = mail::HasServer(account);
}

void SendMailDialog::OpenMailSettings() {
  MailSettingsDialog settings(setup_, this);
  // Modal; the settings may change the account kind or its sender, so the choice is read again
  // once it closes.
  settings.exec();
  ReadAccountChoice();
}

void SendMailDialog::ChooseAttachment() {
  // An empty result means the person cancelled, and the field keeps its earlier text.
  const QString file = FileDialog::GetOpenFileName(this, QStringLiteral("所有文件(*.*)|*"));
  if (!file.isEmpty()) {
    attachment_->setText(file);
  }
}

void SendMailDialog::Send() {
  // An empty isOnline_ counts as online; when offline, the question defaults to Yes and a No stops
  // here.
  if (isOnline_ && !isOnline_() &&
      !MessageBox::Question(this, QStringLiteral("网络未能正常连接，您确定要发送邮件吗？"),
                            MessageBox::Answer::Yes)) {
    return;
  }
  // Shown before the checks; a failed check replaces it with its own status text.
  ShowProgress(QStringLiteral("邮件正在发送，请稍侯。。。 。。。"));
  mail::MailMessage message;
  message.senderAddress = sender_->text().toStdString();
  message.recipients = recipient_->text().toStdString();
  message.recipientName = recipientName_->text().toStdString();
  message.subject = subject_->text().toStdString();
  message.body = body_->toPlainText().toStdString();
  message.attachmentPath = attachment_->text().toStdString();
  // A refused message returns before sending_ is set, so the tools stay enabled.
  if (!MessageCanGo(message)) {
    return;
  }
  // sending_ and the disabled tools must be in place before the send starts, because its local
  // event loops keep handling clicks and close requests until SendAfterPause returns.
  sending_ = true;
  EnableTools(false);
  ShowOutcome(SendAfterPause(message));
  EnableTools(true);
  sending_ = false;
  ShowProgress(QStringLiteral("发送完成"));
}

bool SendMailDialog::MessageCanGo(const mail::MailMessage& message) {
  const auto refuse = [this](const QString& text, const QString& status) {
    MessageBox::Information(this, text);
    ShowProgress(status);
    return false;
  };
  // Said first: without a server the sender field is often empty as well.
  if (!kindHasServer_) {
    const QString text = QString::fromUtf8(
        kind_ == mail::AccountKind::System ? mail::kNoSystemMailbox : mail::kNoOwnServer);
    // Box and status bar get the same text here; the address checks below add "！" only to the box.
    return refuse(text, text);
  }
  if (!mail::IsMailAddress(message.senderAddress)) {
    const QString text = QString::fromUtf8(mail::kBadSender);
    return refuse(text + QStringLiteral("！"), text);
  }
  if (!mail::IsMailAddress(message.recipients)) {
    const QString text = QString::fromUtf8(mail::kBadRecipient);
    return refuse(text + QStringLiteral("！"), text);
  }
  // The missing-attachment text may span lines, so it goes through BoxText.
  if (!mail::AttachmentIsThere(message.attachmentPath)) {
    const QString text = BoxText(mail::MissingAttachmentText(message.attachmentPath));
    return refuse(text, text);
  }
  return true;
}

mail::SendOutcome SendMailDialog::SendAfterPause(const mail::MailMessage& message) {
  // A zero or negative pause skips the wait; otherwise the local loop keeps the window repainting
  // during the pause instead of blocking it.
  if (pause_.count() > 0) {
    QEventLoop loop;
    QTimer::singleShot(pause_, &loop, &QEventLoop::quit);
    loop.exec();
  }
  try {
    // The account as the settings hold it now; its kind stays the one shown.
    const mail::MailAccount account =
        mail::AccountOfKind(kind_, setup_.stores, setup_.config, setup_.vault);
    WorkerTransport worker(setup_.transport);
    // Any std::exception from AccountOfKind or the send, including one rethrown from the worker
    // thread, becomes NotSent with its what() as the reason.
    return mail::SendOneMail(worker, kind_, account, message);
  } catch (const std::exception& e) {
    return {mail::SendResult::NotSent, e.what()};
  }
}

void SendMailDialog::ShowOutcome(const mail::SendOutcome& outcome) {
  // NotConnected shows two boxes: the connection failure with its reason, then the general failure
  // with an empty reason. NotSent and Refused fall through to a single failure box that carries
  // the reason.
  switch (outcome.result) {
    case mail::SendResult::Sent:
      MessageBox::Information(this, QString::fromUtf8(mail::kSentText));
      return;
    case mail::SendResult::NotConnected:
      MessageBox::Information(this, BoxText(mail::ConnectFailedText(outcome.reason)));
      MessageBox::Information(this, BoxText(mail::SendFailedText({})));
      return;
    case mail::SendResult::NotSent:
    case mail::SendResult::Refused:
      break;
  }
  MessageBox::Information(this, BoxText(mail::SendFailedText(outcome.reason)));
}

void SendMailDialog::ShowProgress(const QString& text) {
  progressPanel_->setText(text);
}

void SendMailDialog::EnableTools(bool enabled) {
  // Exit is disabled too, so a send cannot be abandoned from the tool bar.
  for (QAction* tool : {send_, settings_, exit_}) {
    tool->setEnabled(enabled);
  }
}

// Escape also lands here, so it is ignored while a send runs.
void SendMailDialog::reject() {
  // A send holds this window's stack: it ends first.
  if (!sending_) {
    QDialog::reject();
  }
}

}  // namespace qorvane::ui
