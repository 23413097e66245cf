#pragma once

// The dialog "邮件发送设置": the account kind mails are sent with, the own account (server,
// port, security, login name and password, shown masked only), and its connection test,
// which runs on a worker thread while the window stays responsive.

#include <QDialog>

#include "mail/ui/MailSetup.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qorvane::ui {

class MailSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  MailSettingsDialog(const MailSetup& setup, QWidget* parent);

 protected:
  void reject() override;

 private:
  QWidget* BuildClientPage();
  void ShowKept();
  // The own account as the boxes give it.
  mail::MailAccount AccountOfBoxes() const;
  void Save();
  void TestConnection();
  void ShowSecurityNote();

  MailSetup setup_;
  bool testing_ = false;
  QRadioButton* systemAccount_ = nullptr;
  QRadioButton* ownAccount_ = nullptr;
  QLineEdit* server_ = nullptr;
  QSpinBox* port_ = nullptr;
  QComboBox* security_ = nullptr;
  QLabel* securityNote_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QPushButton* test_ = nullptr;
};

}  // namespace qorvane::ui
