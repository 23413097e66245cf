/*
 * Builds the mail sending settings dialog and fills it from the kept own account and the chosen
 * account kind. AccountOfBoxes is the one place the boxes become a MailAccount, and both Save and
 * TestConnection use it, so a test checks the values as typed rather than the saved ones. The test
 * goes through a WorkerTransport on setup_.transport, and testing_ keeps reject from closing the
 * window while the test runs. The security note shows only while no encryption is chosen.
 */
#include "mail/ui/MailSettingsDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "base/ui/DialogButtons.h"
#include "base/ui/MessageBox.h"
#include "mail/MailTexts.h"
#include "mail/ui/WorkerTransport.h"

namespace qorvane::ui {
namespace {

struct SecurityChoice {
  mail::MailSecurity security;
  const char* caption;
};

// The list order sets the combo order. Each item carries its enum value as data, so lookups go
// through findData, not the index.
constexpr SecurityChoice kSecurityChoices[] = {
    {mail::MailSecurity::None, "不加密"},
    {mail::MailSecurity::StartTls, "STARTTLS"},
    {mail::MailSecurity::Tls, "SSL/TLS"},
};

QLineEdit* NamedEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

}  // namespace

MailSettingsDialog::MailSettingsDialog(const MailSetup& setup, QWidget* parent)
    : QDialog(parent), setup_(setup) {
  setWindowTitle(QStringLiteral("邮件发送设置"));
  setObjectName(QStringLiteral("MailSettingsDialog"));
  auto* layout = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName(QStringLiteral("pcMail"));
  tabs->addTab(BuildClientPage(), QStringLiteral("邮箱客户端设置"));
  layout->addWidget(tabs);
  auto* buttons = new QHBoxLayout;
  QPushButton* save = NamedButton(QStringLiteral("确定(&Y)"), "btnOk", this);
  QPushButton* exit = NamedButton(QStringLiteral("退出(&Q)"), "btnExit", this);
  buttons->addStretch();
  buttons->addWidget(save);
  buttons->addWidget(exit);
  layout->addLayout(buttons);
  connect(save, &QPushButton::clicked, this, &MailSettingsDialog::Save);
  connect(exit, &QPushButton::clicked, this, &MailSettingsDialog::reject);
  ShowKept();
}

QWidget* MailSettingsDialog::BuildClientPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);

  auto* kind = new QGroupBox(QStringLiteral("发送方式"), page);
  auto* kindLayout = new QVBoxLayout(kind);
  systemAccount_ = new QRadioButton(QStringLiteral("系统自带的邮箱账号"), kind);
  systemAccount_->setObjectName(QStringLiteral("rbSystemAccount"));
  ownAccount_ = new QRadioButton(QStringLiteral("使用自己设置的邮箱账号（如下设置）"), kind);
  ownAccount_->setObjectName(QStringLiteral("rbOwnAccount"));
  kindLayout->addWidget(systemAccount_);
  kindLayout->addWidget(ownAccount_);
  layout->addWidget(kind);

  auto* server = new QGroupBox(QStringLiteral("邮箱服务器"), page);
  auto* form = new QFormLayout(server);
  server_ = NamedEdit("edtServer", server);
  form->addRow(QStringLiteral("邮箱服务器："), server_);
  port_ = new QSpinBox(server);
  port_->setObjectName(QStringLiteral("edtPort"));
  // QSpinBox clamps values, so a kept port outside 1..65535 is shown clamped to that range.
  port_->setRange(1, 65535);
  form->addRow(QStringLiteral("端口："), port_);
  security_ = new QComboBox(server);
  security_->setObjectName(QStringLiteral("cboSecurity"));
  for (const SecurityChoice& choice : kSecurityChoices) {
    security_->addItem(QString::fromUtf8(choice.caption), static_cast<int>(choice.security));
  }
  form->addRow(QStringLiteral("加密方式："), security_);
  securityNote_ = new QLabel(
      QStringLiteral("不加密时，服务器不提供 STARTTLS 则登录名和密码以明文传送。"), server);
  securityNote_->setObjectName(QStringLiteral("lblSecurityNote"));
  securityNote_->setWordWrap(true);
  form->addRow(securityNote_);
  user_ = NamedEdit("edtName", server);
  form->addRow(QStringLiteral("邮箱登录名："), user_);
  password_ = NamedEdit("edtPass", server);
  password_->setEchoMode(QLineEdit::Password);
  password_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
  form->addRow(QStringLiteral("邮箱登录密码："), password_);
  test_ = NamedButton(QStringLiteral("测试连接"), "btnTest", server);
  form->addRow(QString(), test_);
  layout->addWidget(server);
  // The note follows the user's choice from here on. ShowKept still calls ShowSecurityNote itself,
  // because setCurrentIndex signals only when the index actually changes.
  connect(security_, &QComboBox::currentIndexChanged, this, &MailSettingsDialog::ShowSecurityNote);
  connect(test_, &QPushButton::clicked, this, &MailSettingsDialog::TestConnection);

  auto* sender = new QGroupBox(QStringLiteral("邮件发件人资料"), page);
  auto* senderForm = new QFormLayout(sender);
  // Shown as it always was; neither kept nor put into a mail.
  QLineEdit* title = NamedEdit("edtSenderTitle", sender);
  title->setText(QStringLiteral("**先生/女士"));
  senderForm->addRow(QStringLiteral("发件人称呼："), title);
  layout->addWidget(sender);
  layout->addStretch();
  return page;
}

void MailSettingsDialog::ShowKept() {
  // The password comes back through the vault and goes into the masked box; per the vault it may
  // be empty when it cannot be recovered.
  const mail::MailAccount own = mail::ReadOwnAccount(setup_.stores, setup_.config, setup_.vault);
  server_->setText(QString::fromStdString(own.host));
  port_->setValue(own.port);
  security_->setCurrentIndex(security_->findData(static_cast<int>(own.security)));
  user_->setText(QString::fromStdString(own.user));
  password_->setText(QString::fromStdString(own.password));
  // Any kind other than Own checks the system account button.
  const bool ownChosen = mail::ChosenAccountKind(setup_.stores) == mail::AccountKind::Own;
  (ownChosen ? ownAccount_ : systemAccount_)->setChecked(true);
  ShowSecurityNote();
}

void MailSettingsDialog::ShowSecurityNote() {
  securityNote_->setVisible(security_->currentData().toInt() ==
                            static_cast<int>(mail::MailSecurity::None));
}

mail::MailAccount MailSettingsDialog::AccountOfBoxes() const {
  mail::MailAccount account;
  // Host and login name are trimmed, while the password is taken exactly as typed.
  account.host = server_->text().trimmed().toStdString();
  account.port = port_->value();
  account.security = static_cast<mail::MailSecurity>(security_->currentData().toInt());
  account.user = user_->text().trimmed().toStdString();
  account.password = password_->text().toStdString();
  // The login name also serves as the sender address.
  account.sender = account.user;
  // The CA file comes from the installation config, not from any box.
  account.caFile = setup_.config.mailCaFile;
  return account;
}

// The own account is saved from the boxes even when the system account is chosen. A failure shows
// a warning with the exception text. After either outcome the dialog stays open.
void MailSettingsDialog::Save() {
  const mail::AccountKind kind =
      ownAccount_->isChecked() ? mail::AccountKind::Own : mail::AccountKind::System;
  try {
    mail::SaveOwnAccount(setup_.stores, setup_.vault, AccountOfBoxes(), kind);
  } catch (const std::exception& e) {
    MessageBox::Warning(this, QStringLiteral("邮件设置保存失败：") + QString::fromUtf8(e.what()));
    return;
  }
  MessageBox::Plain(this, QStringLiteral("设置完成!"));
}

// The button is disabled so a second test cannot start while one runs. A throw from building the
// worker or from the test becomes a NotConnected outcome, and only Sent counts as connected.
void MailSettingsDialog::TestConnection() {
  testing_ = true;
  test_->setEnabled(false);
  mail::SendOutcome outcome;
  try {
    WorkerTransport worker(setup_.transport);
    outcome = worker.TestConnection(AccountOfBoxes());
  } catch (const std::exception& e) {
    outcome = {mail::SendResult::NotConnected, e.what()};
  }
  if (outcome.result == mail::SendResult::Sent) {
    MessageBox::Information(this, QString::fromUtf8(mail::kConnectedText));
  } else {
    MessageBox::Information(this, QString::fromStdString(mail::ConnectFailedText(outcome.reason)));
  }
  test_->setEnabled(true);
  testing_ = false;
}

void MailSettingsDialog::reject() {
  // A connection test holds this window's stack: it ends first.
  if (!testing_) {
    QDialog::reject();
  }
}

}  // namespace qorvane::ui
