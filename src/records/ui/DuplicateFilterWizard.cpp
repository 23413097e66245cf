/*
 * Runs the duplicate filter as a three-page wizard over one stacked widget. The choosing page
 * gathers the field, the comparison mode and the range. Next switches to the progress page and
 * starts FilterDuplicates on a CleaningRun thread, and RunEnded shows the removed count on the
 * last page. Progress and the end arrive as signals on the window's thread. result_ is written by
 * the worker and read only after Finished arrives. reject asks before leaving and waits for the
 * worker to stop.
 */
#include "records/ui/DuplicateFilterWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "base/ui/MessageBox.h"
#include "records/ui/CleaningRun.h"
#include "records/ui/CleaningScope.h"

namespace qorvane::ui {
namespace {

// These values match the order in which the constructor adds the pages to pages_.
enum Page : int { kChoosePage, kRunPage, kDonePage };

constexpr const char* kChooseField = "请选择过滤字段";
constexpr const char* kLeaveQuestion = "过滤操作尚未完成，您确定要退出吗?";

}  // namespace

DuplicateFilterWizard::DuplicateFilterWizard(const store::Stores& stores,
                                             const records::CleaningRange& presets, QWidget* parent)
    : QDialog(parent), stores_(stores), fields_(records::DuplicateFieldChoices(stores)) {
  setObjectName(QStringLiteral("frmGL"));
  setWindowTitle(QStringLiteral("过滤重复数据"));
  pages_ = new QStackedWidget(this);

  auto* choose = new QWidget(this);
  auto* chooseLayout = new QVBoxLayout(choose);
  auto* fieldRow = new QHBoxLayout;
  fieldRow->addWidget(new QLabel(QStringLiteral("请选择过滤重复字段："), choose));
  field_ = new QComboBox(choose);
  field_->setObjectName(QStringLiteral("cblField"));
  for (const records::FieldChoice& field : fields_) {
    field_->addItem(QString::fromStdString(field.caption));
  }
  // No field is preselected, so Next refuses to go on until one is chosen.
  field_->setCurrentIndex(-1);
  fieldRow->addWidget(field_, 1);
  chooseLayout->addLayout(fieldRow);
  normalised_ = new QCheckBox(QStringLiteral("按规范化后的值比较"), choose);
  normalised_->setObjectName(QStringLiteral("chkNormalised"));
  normalised_->setToolTip(
      QStringLiteral("电话、传真、手机、邮件地址和网址按规范化后的写法比较，"
                     "例如全角数字与半角数字视为相同"));
  chooseLayout->addWidget(normalised_);
  scope_ = new CleaningScope(QStringLiteral("过滤范围"), presets, presets.engineId != 0,
                             presets.regionId != 0 || presets.industryId != 0, choose);
  chooseLayout->addWidget(scope_);
  chooseLayout->addWidget(new QLabel(
      QStringLiteral("每组重复记录只保留最早保存的一条。请点击“下一步”开始过滤。"), choose));
  chooseLayout->addStretch();
  pages_->addWidget(choose);

  auto* running = new QWidget(this);
  auto* runningLayout = new QVBoxLayout(running);
  count_ = new QLabel(QStringLiteral("完成：0/0"), running);
  count_->setObjectName(QStringLiteral("lblCount"));
  progress_ = new QProgressBar(running);
  progress_->setObjectName(QStringLiteral("pbFilter"));
  runningLayout->addWidget(count_);
  runningLayout->addWidget(progress_);
  runningLayout->addStretch();
  pages_->addWidget(running);

  auto* done = new QWidget(this);
  auto* doneLayout = new QVBoxLayout(done);
  doneLayout->addWidget(new QLabel(QStringLiteral("过滤重复操作完成，请点击“完成”按钮."), done));
  removed_ = new QLabel(done);
  removed_->setObjectName(QStringLiteral("lblDel"));
  doneLayout->addWidget(removed_);
  doneLayout->addStretch();
  pages_->addWidget(done);

  auto* buttons = new QDialogButtonBox(this);
  next_ = buttons->addButton(QStringLiteral("下一步(&N)>"), QDialogButtonBox::ActionRole);
  next_->setObjectName(QStringLiteral("btnNext"));
  cancel_ = buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
  cancel_->setObjectName(QStringLiteral("btnCancel"));
  connect(next_, &QPushButton::clicked, this, &DuplicateFilterWizard::Next);
  connect(cancel_, &QPushButton::clicked, this, &DuplicateFilterWizard::reject);

  run_ = new CleaningRun(this);
  connect(run_, &CleaningRun::Progressed, this, &DuplicateFilterWizard::ShowProgress);
  connect(run_, &CleaningRun::Finished, this, &DuplicateFilterWizard::RunEnded);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addWidget(buttons);
  resize(440, 260);
}

DuplicateFilterWizard::~DuplicateFilterWizard() = default;

void DuplicateFilterWizard::Next() {
  if (pages_->currentIndex() == kDonePage) {
    accept();
    return;
  }
  // Only the choosing page starts a run; on the progress page the button is disabled anyway.
  if (pages_->currentIndex() != kChoosePage) {
    return;
  }
  const int chosen = field_->currentIndex();
  if (chosen < 0) {
    MessageBox::Information(this, QString::fromUtf8(kChooseField));
    field_->setFocus();
    return;
  }
  pages_->setCurrentIndex(kRunPage);
  // Stays disabled until a run ends without error, so a second run cannot start over the first.
  next_->setEnabled(false);
  records::DuplicateFilterOptions options;
  options.column = fields_[static_cast<std::size_t>(chosen)].column;
  options.range = scope_->Range();
  options.normalised = normalised_->isChecked();
  // options is a copy, so the worker reads no widget. result_ is written on the worker thread and
  // read only in RunEnded, after Finished has arrived.
  run_->Start([this, options](records::CleaningProgress& progress) {
    result_ = records::FilterDuplicates(stores_, options, progress);
  });
}

void DuplicateFilterWizard::ShowProgress(const QString& text, qint64 done, qint64 total) {
  count_->setText(text);
  // QProgressBar takes int, so counts beyond INT32_MAX are clamped instead of being wrapped by the
  // cast.
  progress_->setMaximum(static_cast<int>(std::min<qint64>(total, INT32_MAX)));
  progress_->setValue(static_cast<int>(std::min<qint64>(done, INT32_MAX)));
}

void DuplicateFilterWizard::RunEnded(const QString& error) {
  if (!error.isEmpty()) {
    // The wizard stays on its progress page: nothing more can be done here.
    MessageBox::Warning(this, error);
    return;
  }
  removed_->setText(QStringLiteral("共删除[%1]条重复记录").arg(result_.removed));
  pages_->setCurrentIndex(kDonePage);
  // The same button now accepts the dialog, through the done-page branch at the top of Next.
  next_->setText(QStringLiteral("完成(&C)"));
  next_->setEnabled(true);
  cancel_->setEnabled(false);
}

// Reached from the Cancel button and the Escape key, during a run as well as before and after one.
void DuplicateFilterWizard::reject() {
  if (pages_->currentIndex() == kDonePage) {
    // Nothing left to cancel: closing the window is finishing.
    accept();
    return;
  }
  // Asked on every page but the last, even before a run has started, with No as the default
  // answer. CancelAndWait with no worker only sets the flag, which the next Start clears.
  if (!MessageBox::Question(this, QString::fromUtf8(kLeaveQuestion), MessageBox::Answer::No)) {
    return;
  }
  // Groups already removed stay removed; the one under way is finished first.
  run_->CancelAndWait();
  QDialog::reject();
}

}  // namespace qorvane::ui
