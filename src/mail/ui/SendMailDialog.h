#pragma once

// The dialog "发送邮件": one mail, filled from the template for a record, checked, then sent
// with the chosen account after a short pause. The send runs on a worker thread while the
// window stays responsive, its tool bar disabled; the status bar tells the account kind
// and how the send went.

#include <QDialog>
#include <chrono>
#include <functional>

#include "mail/MailMessage.h"
#include "mail/ui/MailSetup.h"

class QAction;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;

namespace qorvane::ui {

class SendMailDialog : public QDialog {
  Q_OBJECT

 public:
  // The pause between the checks and the connection, as the window always had it.
  static constexpr std::chrono::milliseconds kSendPause{3000};

  // draft gives the recipient, its display name, the subject and the body; isOnline tells
  // whether the network display shows the online state (empty: always online).
  SendMailDialog(const MailSetup& setup, const mail::MailMessage& draft,
                 std::function<bool()> isOnline, QWidget* parent);

  void SetSendPause(std::chrono::milliseconds pause) { pause_ = pause; }

 protected:
  void reject() override;

 private:
  QLayout* BuildFields(const mail::MailMessage& draft);
  // The account kind, its sender address and whether it names a server, as the settings
  // and the installation give them now.
  void ReadAccountChoice();
  void OpenMailSettings();
  void ChooseAttachment();
  void Send();
  // The checks that need no server; false after telling the person what is wrong.
  bool MessageCanGo(const mail::MailMessage& message);
  mail::SendOutcome SendAfterPause(const mail::MailMessage& message);
  void ShowOutcome(const mail::SendOutcome& outcome);
  void ShowProgress(const QString& text);
  void EnableTools(bool enabled);

  MailSetup setup_;
  std::function<bool()> isOnline_;
  std::chrono::milliseconds pause_ = kSendPause;
  mail::AccountKind kind_ = mail::AccountKind::System;
  bool kindHasServer_ = false;
  bool sending_ = false;
  QAction* send_ = nullptr;
  QAction* settings_ = nullptr;
  QAction* exit_ = nullptr;
  QLineEdit* sender_ = nullptr;
  QLineEdit* recipient_ = nullptr;
  QLineEdit* recipientName_ = nullptr;
  QLineEdit* subject_ = nullptr;
  QLineEdit* attachment_ = nullptr;
  QPlainTextEdit* body_ = nullptr;
  QLabel* accountPanel_ = nullptr;
  QLabel* progressPanel_ = nullptr;
};

}  // namespace qorvane::ui
