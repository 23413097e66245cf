/*
 * Runs an engine check on a worker thread and shows its report. The constructor builds the
 * widgets, fills busy_ and starts the worker with stop_ wired into the fetch options. The worker
 * runs RunEngineCheck on plan_ and posts the result back as a queued call to TakeResult.
 * TakeResult joins the thread, then either reports a stop or saves the result through
 * FinishEngineCheck and shows the report. If saving throws, it shows an unsaved comparison
 * instead. Stop, reject and the destructor set stop_; reject and the destructor also join the
 * worker.
 */
#include "engines/ui/EngineCheckDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/ui/MessageBox.h"
#include "engines/authoring/EngineCheckTexts.h"

namespace qorvane::ui {
namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

QTableWidgetItem* Cell(const QString& text, bool dropped) {
  auto* item = new QTableWidgetItem(text);
  // Enabled and selectable but not editable: the table only shows the report.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (dropped) {
    item->setForeground(Qt::red);
  }
  return item;
}

}  // namespace

EngineCheckDialog::EngineCheckDialog(QWidget* parent, const store::Stores& stores,
                                     engines::EngineCheckPlan plan,
                                     const engines::CheckLimits& limits,
                                     harvest::FetchOptions fetching, const Clock& clock)
    : QDialog(parent), stores_(stores), plan_(std::move(plan)), clock_(clock) {
  setObjectName(QStringLiteral("frmEngineCheck"));
  setWindowTitle(QString::fromUtf8(engines::kEngineCheckTitle));
  BuildWidgets();
  // busy_ holds a value while the worker runs; TakeResult and reject reset it.
  busy_.emplace();
  // Set before the thread starts, so the options the worker captures point at this dialog's flag,
  // which Stop sets.
  fetching.stop = &stop_;
  // The plan is immutable and the stop flag outlives the thread, which the dialog joins.
  worker_ = std::thread([this, limits, fetching = std::move(fetching)] {
    engines::EngineCheckResult result = engines::RunEngineCheck(plan_, limits, fetching);
    // With the dialog as context and a queued connection, TakeResult runs in the dialog's thread.
    // Qt drops the call if the dialog is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, result = std::move(result)]() mutable { TakeResult(std::move(result)); },
        Qt::QueuedConnection);
  });
}

EngineCheckDialog::~EngineCheckDialog() {
  // The flag is raised before the join so a running check can end early, and the thread never
  // outlives the plan_ and stop_ it reads.
  stop_ = true;
  Join();
}

void EngineCheckDialog::CheckEngine(QWidget* parent, const store::Stores& stores, int engineId,
                                    std::string_view engineFieldKey, const engines::CheckKeys& keys,
                                    harvest::FetchOptions fetching, const Clock& clock) {
  std::optional<engines::EngineCheckPlan> plan;
  try {
    // A nullopt plan and a thrown exception both lead to the same warning below.
    plan = engines::PrepareEngineCheck(stores, engineId, engineFieldKey, keys);
  } catch (const std::exception&) {
    // An engine whose record cannot be read is no engine to check.
  }
  if (!plan) {
    MessageBox::Warning(parent, QStringLiteral("找不到该引擎"));
    return;
  }
  // Empty braces give default check limits. The dialog is modal, and its destructor joins the
  // worker before CheckEngine returns.
  EngineCheckDialog dialog(parent, stores, std::move(*plan), {}, std::move(fetching), clock);
  dialog.exec();
}

void EngineCheckDialog::BuildWidgets() {
  auto* layout = new QVBoxLayout(this);
  auto* engine =
      new QLabel(QStringLiteral("引擎：%1 %2").arg(plan_.engineId).arg(Q(plan_.engineName)), this);
  engine->setObjectName(QStringLiteral("lblEngine"));
  layout->addWidget(engine);
  status_ = new QLabel(QStringLiteral("正在检查……"), this);
  status_->setObjectName(QStringLiteral("lblStatus"));
  layout->addWidget(status_);
  pages_ = new QPlainTextEdit(this);
  pages_->setObjectName(QStringLiteral("mmoPages"));
  pages_->setReadOnly(true);
  pages_->setMaximumHeight(110);
  layout->addWidget(pages_);
  fields_ = new QTableWidget(0, 4, this);
  fields_->setObjectName(QStringLiteral("grdFields"));
  fields_->setHorizontalHeaderLabels({QStringLiteral("字段"), QStringLiteral("有值页面数"),
                                      QStringLiteral("采样页面数"), QStringLiteral("上次")});
  fields_->verticalHeader()->hide();
  fields_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(fields_);
  dropped_ = new QLabel(this);
  dropped_->setObjectName(QStringLiteral("lblDropped"));
  layout->addWidget(dropped_);

  auto* buttons = new QDialogButtonBox(this);
  stopButton_ = buttons->addButton(QStringLiteral("停止"), QDialogButtonBox::ActionRole);
  stopButton_->setObjectName(QStringLiteral("btnStop"));
  connect(stopButton_, &QPushButton::clicked, this, &EngineCheckDialog::Stop);
  QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("btnClose"));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(560, 520);
}

void EngineCheckDialog::reject() {
  Stop();
  // Closing waits for the worker to end after asking it to stop.
  Join();
  busy_.reset();
  QDialog::reject();
}

void EngineCheckDialog::Stop() {
  stop_ = true;
  stopButton_->setEnabled(false);
}

void EngineCheckDialog::TakeResult(engines::EngineCheckResult result) {
  // The worker has posted its last call, so its thread is ending.
  Join();
  busy_.reset();
  stopButton_->setEnabled(false);
  // A stopped check saves nothing and shows no report.
  if (result.cancelled) {
    status_->setText(QStringLiteral("检查已停止，结果未保存"));
    emit CheckEnded();
    return;
  }
  engines::EngineCheckReport report;
  try {
    report = engines::FinishEngineCheck(stores_, plan_.engineId, std::move(result),
                                        LocalTimeText(clock_));
    status_->setText(QStringLiteral("检查完成"));
  } catch (const std::exception& e) {
    // When saving throws, the result is still compared with no previous check and shown, and the
    // status line carries the error text.
    report = engines::CompareWithPrevious(std::move(result), std::nullopt);
    status_->setText(QStringLiteral("检查完成，结果无法保存：%1").arg(Q(e.what())));
  }
  ShowReport(report);
  emit CheckEnded();
}

void EngineCheckDialog::ShowReport(const engines::EngineCheckReport& report) {
  QStringList lines;
  for (std::size_t i = 0; i < report.result.listPages.size(); ++i) {
    lines << Q(engines::ListPageLine(report, i));
  }
  lines << Q(engines::PageCountLine(report.result)) << Q(engines::SampledLine(report.result));
  // The previous-check line is added only when there was something to compare.
  if (const std::string previous = engines::PreviousCheckLine(report); !previous.empty()) {
    lines << Q(previous);
  }
  pages_->setPlainText(lines.join(QLatin1Char('\n')));

  // One row per field report. The sampled count is the same in every row because it comes from the
  // whole result.
  fields_->setRowCount(static_cast<int>(report.fields.size()));
  for (int row = 0; row < fields_->rowCount(); ++row) {
    const engines::FieldReport& field = report.fields[static_cast<std::size_t>(row)];
    QString before = Q(engines::PreviousFillText(report, field));
    if (field.dropped) {
      before += QStringLiteral("  ") + QString::fromUtf8(engines::kDroppedMark);
    }
    fields_->setItem(row, 0, Cell(Q(field.now.field.caption), field.dropped));
    fields_->setItem(row, 1, Cell(QString::number(field.now.filled), field.dropped));
    fields_->setItem(row, 2, Cell(QString::number(report.result.sampled), field.dropped));
    fields_->setItem(row, 3, Cell(before, field.dropped));
  }
  fields_->resizeColumnsToContents();
  dropped_->setText(Q(engines::DroppedLine(report)));
}

void EngineCheckDialog::Join() {
  // The joinable check lets TakeResult, reject and the destructor each call Join; after the first
  // join, later calls do nothing.
  if (worker_.joinable()) {
    worker_.join();
  }
}

}  // namespace qorvane::ui
