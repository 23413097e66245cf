/*
 * Collects formatting and normalising options plus a record range, then runs
 * records::FormatRecords on a CleaningRun and shows its progress in a row under the buttons.
 * Confirm refuses to start when no option is chosen; otherwise it disables OK, sets a busy cursor
 * and sets running_. EndRun undoes those steps, guarded by running_. The run's end and the
 * dialog's rejection both check that flag, so whichever comes first restores the cursor and the
 * other finds nothing left to do.
 */
#include "records/ui/FormatRecordsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/DialogButtons.h"
#include "base/ui/MessageBox.h"
#include "records/cleaning/NumberFormat.h"
#include "records/ui/CleaningRun.h"
#include "records/ui/CleaningScope.h"

namespace qorvane::ui {
namespace {

constexpr const char* kChooseSomething = "请至少选择一个格式化条件";
constexpr const char* kDone = "格式化记录完成";
constexpr const char* kLowerCase = "全部转化为小写字母";

// Lists the layouts records::NumberLayouts offers with no entry selected, so an untouched list
// means no layout.
QComboBox* LayoutList(const char* name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  for (const std::string& layout : records::NumberLayouts()) {
    list->addItem(QString::fromStdString(layout));
  }
  list->setCurrentIndex(-1);
  return list;
}

QCheckBox* Check(const char* caption, const char* name, QWidget* parent) {
  auto* check = new QCheckBox(QString::fromUtf8(caption), parent);
  check->setObjectName(QString::fromLatin1(name));
  return check;
}

// An empty string means no layout was chosen; currentIndex stays -1 until the person picks an
// entry.
std::string ChosenLayout(const QComboBox& list) {
  return list.currentIndex() < 0 ? std::string() : list.currentText().toStdString();
}

}  // namespace

FormatRecordsDialog::FormatRecordsDialog(const store::Stores& stores,
                                         const records::CleaningRange& presets, QWidget* parent)
    : QDialog(parent), stores_(stores) {
  setObjectName(QStringLiteral("frmFormat"));
  setWindowTitle(QStringLiteral("格式化记录"));
  auto* banner = new QLabel(
      QStringLiteral("格式化记录将通过修补操作对采集到的企业名录进行格式化处理。"), this);
  banner->setWordWrap(true);

  auto* formats = new QGroupBox(QStringLiteral("字段输出格式"), this);
  auto* formatLayout = new QFormLayout(formats);
  telLayout_ = LayoutList("cblTelFormat", formats);
  faxLayout_ = LayoutList("cblFaxFormat", formats);
  // The email and URL checks share one caption, and their form row labels tell them apart.
  lowerEmail_ = Check(kLowerCase, "chkEmail", formats);
  lowerUrl_ = Check(kLowerCase, "chkHttp", formats);
  formatLayout->addRow(QStringLiteral("电话格式："), telLayout_);
  formatLayout->addRow(QStringLiteral("传真格式："), faxLayout_);
  formatLayout->addRow(QStringLiteral("Email格式："), lowerEmail_);
  formatLayout->addRow(QStringLiteral("网址格式："), lowerUrl_);

  auto* cleaning = new QGroupBox(QStringLiteral("联系方式规范化"), this);
  auto* cleaningLayout = new QVBoxLayout(cleaning);
  normalise_ =
      Check("还原隐藏的邮件地址，统一电话、传真、手机号码和网址的写法", "chkNormalise", cleaning);
  normalise_->setToolTip(
      QStringLiteral("例如 name(at)example.com → name@example.com，全角数字转为半角，"
                     "一格多个号码以 ^ 分隔，电话栏中的手机号码填入空的手机栏，网址补上 http://"));
  cleaningLayout->addWidget(normalise_);

  scope_ = new CleaningScope(QStringLiteral("数据范围："), presets, true, true, this);

  QDialogButtonBox* buttons;
  {
    // Only the box and the OK button are kept; OK is disabled while a run is going.
    const OkCancelButtons okCancel = AddOkCancelButtons(*this, [this] { Confirm(); });
    buttons = okCancel.box;
    ok_ = okCancel.ok;
  }

  progressRow_ = new QWidget(this);
  auto* progressLayout = new QHBoxLayout(progressRow_);
  progressLayout->setContentsMargins(0, 0, 0, 0);
  progressLayout->addWidget(new QLabel(QStringLiteral("正在处理："), progressRow_));
  counter_ = new QLabel(QStringLiteral("0/0"), progressRow_);
  counter_->setObjectName(QStringLiteral("lblCounter"));
  progressLayout->addWidget(counter_);
  progress_ = new QProgressBar(progressRow_);
  progress_->setObjectName(QStringLiteral("pbFormat"));
  progressLayout->addWidget(progress_, 1);
  // Hidden until Confirm starts a run.
  progressRow_->hide();

  // The run is a child of the dialog; its Progressed signal drives the counter and bar, and its
  // Finished signal ends the dialog.
  run_ = new CleaningRun(this);
  connect(run_, &CleaningRun::Progressed, this, &FormatRecordsDialog::ShowProgress);
  connect(run_, &CleaningRun::Finished, this, &FormatRecordsDialog::RunEnded);

  auto* layout = new QVBoxLayout(this);
  // SetFixedSize sizes the dialog to its content, so it cannot be resized by hand and it changes
  // size when the progress row appears.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(banner);
  layout->addWidget(formats);
  layout->addWidget(cleaning);
  layout->addWidget(scope_);
  layout->addWidget(buttons);
  layout->addWidget(progressRow_);
}

FormatRecordsDialog::~FormatRecordsDialog() = default;

records::FormatOptions FormatRecordsDialog::ChosenOptions() const {
  records::FormatOptions options;
  options.telLayout = ChosenLayout(*telLayout_);
  options.faxLayout = ChosenLayout(*faxLayout_);
  options.lowerEmail = lowerEmail_->isChecked();
  options.lowerUrl = lowerUrl_->isChecked();
  options.normalise = normalise_->isChecked();
  options.range = scope_->Range();
  return options;
}

void FormatRecordsDialog::Confirm() {
  const records::FormatOptions options = ChosenOptions();
  // Nothing starts unless AnyChosen reports at least one option set.
  if (!options.AnyChosen()) {
    MessageBox::Warning(this, QString::fromUtf8(kChooseSomething));
    return;
  }
  ok_->setEnabled(false);
  // The dialog grows to show the run's counter under its buttons.
  progressRow_->show();
  // The override cursor is pushed once per run, and EndRun pops it exactly once.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  running_ = true;
  // The lambda captures the options by value, so changes to the widgets during the run do not
  // reach it.
  run_->Start([this, options](records::CleaningProgress& progress) {
    result_ = records::FormatRecords(stores_, options, progress);
  });
}

void FormatRecordsDialog::ShowProgress(const QString& text, qint64 done, qint64 total) {
  counter_->setText(text);
  // QProgressBar takes int, so both counts are clamped to INT32_MAX. Example: a total of
  // 3,000,000,000 shows as 2147483647, and the bar reads full once done also passes that value.
  progress_->setMaximum(static_cast<int>(std::min<qint64>(total, INT32_MAX)));
  progress_->setValue(static_cast<int>(std::min<qint64>(done, INT32_MAX)));
}

// Only the first call after Confirm does anything, because it clears running_.
void FormatRecordsDialog::EndRun() {
  if (running_) {
    running_ = false;
    QApplication::restoreOverrideCursor();
    ok_->setEnabled(true);
  }
}

void FormatRecordsDialog::RunEnded(const QString& error) {
  // A run cancelled by closing the dialog has ended there.
  if (!running_) {
    return;
  }
  EndRun();
  // Records written before an error stay written; the run ends as a finished one does.
  if (!error.isEmpty()) {
    MessageBox::Warning(this, error);
  }
  // The completion message follows even after an error warning, and the dialog then closes.
  MessageBox::Information(this, QString::fromUtf8(kDone));
  accept();
}

// Escape, Cancel and closing the window all arrive here.
void FormatRecordsDialog::reject() {
  if (running_) {
    // Records written so far stay written; the batch under way is finished first.
    run_->CancelAndWait();
    // Clearing running_ here makes a Finished signal that arrives later return early in RunEnded,
    // so a cancelled run shows no completion message.
    EndRun();
  }
  QDialog::reject();
}

}  // namespace qorvane::ui
