/*
 * Runs the add-engine wizard on one address at a time and keeps what the last run found. Browse
 * starts runner_ with a copy of the loaded settings, the two check boxes applied and the results
 * held so far. Log lines go to the memo, and RunEnded replaces held_. Choice turns held_ into what
 * the caller takes, and done stops any run before the dialog closes.
 */
#include "engines/ui/WizardDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "base/ui/MessageBox.h"
#include "engines/ui/NextPageAddressDialog.h"
#include "engines/ui/WizardRunner.h"

namespace qorvane::ui {

WizardDialog::WizardDialog(const store::Stores& stores, harvest::FetchOptions options,
                           QWidget* parent)
    : QDialog(parent),
      settings_(engines::LoadWizardSettings(stores, false, false)),
      options_(std::move(options)) {
  setObjectName(QStringLiteral("frmTaskGuid"));
  setWindowTitle(QStringLiteral("添加引擎向导"));
  // There is one field-template slot per row keyword, so Choice has the right size even before any
  // run.
  held_.fieldTemplates.resize(settings_.rowKeywords.size());
  // The runner gets a way to ask for a next-page address through a modal NextPageAddressDialog
  // over this wizard; a cancel there gives empty text.
  runner_ = new WizardRunner([this] { return NextPageAddressDialog::Ask(this); }, this);

  address_ = new QLineEdit(this);
  address_->setObjectName(QStringLiteral("edtUrl"));
  browse_ = new QPushButton(QStringLiteral("浏览"), this);
  browse_->setObjectName(QStringLiteral("btnBrowser"));
  // Not auto-default, so it does not become the button that Enter presses in this dialog.
  browse_->setAutoDefault(false);
  log_ = new QPlainTextEdit(this);
  log_->setObjectName(QStringLiteral("mmoResult"));
  log_->setReadOnly(true);
  log_->setMinimumSize(520, 300);
  debugMode_ = new QCheckBox(QStringLiteral("调试模式"), this);
  debugMode_->setObjectName(QStringLiteral("CheckBox1"));
  refererSupport_ = new QCheckBox(QStringLiteral("启用Referer支持"), this);
  refererSupport_->setObjectName(QStringLiteral("CheckBox2"));
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("pro"));
  progress_->setRange(0, 0);  // moves without a count while a run goes
  progress_->hide();
  auto* confirm = new QPushButton(QStringLiteral("确定(&C)"), this);
  confirm->setObjectName(QStringLiteral("btnCancel"));
  confirm->setAutoDefault(false);

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("网址："), this), 0, 0);
  layout->addWidget(address_, 0, 1, 1, 3);
  layout->addWidget(browse_, 0, 4);
  layout->addWidget(log_, 1, 0, 1, 5);
  layout->addWidget(debugMode_, 2, 0, 1, 2);
  layout->addWidget(refererSupport_, 2, 2);
  layout->addWidget(progress_, 3, 0, 1, 5);
  layout->addWidget(confirm, 4, 4);
  layout->setColumnStretch(1, 1);

  connect(browse_, &QPushButton::clicked, this, &WizardDialog::Browse);
  // The confirm button accepts, and done then stops any run still going.
  connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
  connect(runner_, &WizardRunner::LogLine, this, &WizardDialog::Log);
  connect(runner_, &WizardRunner::Finished, this, &WizardDialog::RunEnded);
}

WizardChoice WizardDialog::Choice() const {
  return {held_.findings.listTemplate, held_.findings.pagePattern, held_.fieldTemplates,
          held_.EngineBm()};
}

void WizardDialog::done(int result) {
  // A run still going when the window closes ends here; the wizard keeps what it held.
  runner_->Stop();
  QDialog::done(result);
}

void WizardDialog::Browse() {
  // A press while a run goes is ignored, as a second guard besides the disabled button.
  if (runner_->Running()) {
    return;
  }
  const std::string address = address_->text().trimmed().toStdString();
  if (address.empty()) {
    MessageBox::Warning(this, QStringLiteral("请先输入网址"));
    return;
  }
  log_->clear();
  // The stored settings stay untouched; each run gets a copy with the two check boxes applied.
  engines::WizardSettings settings = settings_;
  settings.list.debugMode = debugMode_->isChecked();
  settings.list.refererSupport = refererSupport_->isChecked();
  browse_->setEnabled(false);
  progress_->show();
  // held_ is handed in with the address; the new results come back through Finished into RunEnded.
  runner_->Start(address, std::move(settings), options_, held_);
}

void WizardDialog::Log(const QString& line) {
  log_->appendPlainText(line);
}

void WizardDialog::RunEnded(const engines::WizardResults& results) {
  // The run's results replace held_ whole, and that is what Choice reports.
  held_ = results;
  progress_->hide();
  browse_->setEnabled(true);
}

}  // namespace qorvane::ui
