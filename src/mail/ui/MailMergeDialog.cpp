/*
 * Runs the mail merge window and drives mail::RunMailMerge on the window's own thread. Start sets
 * the buttons for a run, then hands RunMailMerge a WorkerTransport over the given transport and a
 * WindowWaiter. Afterwards it refills the table from the whole report and totals the outcomes.
 * During the run the waiter waits out each pause in a nested event loop, adds rows as results come
 * in, and answers whether to go on. stopWanted_ is the state it shares with the stop button, and
 * running_ keeps reject from closing the window mid-run.
 */
#include "mail/ui/MailMergeDialog.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "base/ui/DialogButtons.h"
#include "mail/ui/WorkerTransport.h"

namespace qorvane::ui {
namespace {

QString Utf8(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

class MailMergeDialog::WindowWaiter : public mail::MergeWaiter {
 public:
  explicit WindowWaiter(MailMergeDialog& dialog) : dialog_(dialog) {}

  // Nothing is waited when a stop was asked for or the time has passed. The seconds shown round
  // up, so 2500 ms left gives (2500+999)/1000 = 3. Returning false ends the run before its next
  // mail.
  bool WaitUntil(std::chrono::system_clock::time_point time) override {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(time - SystemClock::Instance().Now());
    if (!dialog_.stopWanted_ && left.count() > 0) {
      dialog_.status_->setText(
          QStringLiteral("等待 %1 秒后发送下一封……").arg((left.count() + 999) / 1000));
      QEventLoop loop;
      QTimer::singleShot(left, &loop, &QEventLoop::quit);
      // Stop's earlier connection sets stopWanted_ before this one quits the loop, so the check
      // below sees it. This connection belongs to the loop and ends with it.
      connect(dialog_.stop_, &QPushButton::clicked, &loop, &QEventLoop::quit);
      loop.exec();
    }
    if (!dialog_.stopWanted_) {
      dialog_.status_->setText(QStringLiteral("邮件正在发送，请稍侯。。。 。。。"));
    }
    return !dialog_.stopWanted_;
  }

  // Each result is added as it arrives. Start later rebuilds the table from the full report.
  void ResultTaken(const mail::MergeResult& result) override { dialog_.AddResultRow(result); }

 private:
  MailMergeDialog& dialog_;
};

MailMergeDialog::MailMergeDialog(const store::Stores& stores, mail::MailTransport& transport,
                                 mail::MergeJob job, QWidget* parent)
    : QDialog(parent), stores_(stores), transport_(transport), job_(std::move(job)) {
  setWindowTitle(QStringLiteral("群发邮件"));
  setObjectName(QStringLiteral("MailMergeDialog"));
  auto* layout = new QVBoxLayout(this);
  auto* summary = new QLabel(QStringLiteral("共 %1 条记录，每封间隔 %2 秒，每小时最多 %3 封")
                                 .arg(job_.recordIds.size())
                                 .arg(job_.limits.pause.count())
                                 .arg(job_.limits.perHour),
                             this);
  summary->setObjectName(QStringLiteral("lblSummary"));
  layout->addWidget(summary);
  results_ = new QTableWidget(0, 3, this);
  results_->setObjectName(QStringLiteral("tblResults"));
  results_->setHorizontalHeaderLabels(
      {QStringLiteral("记录号"), QStringLiteral("邮件地址"), QStringLiteral("结果")});
  results_->horizontalHeader()->setStretchLastSection(true);
  results_->verticalHeader()->hide();
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(results_);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("lblStatus"));
  layout->addWidget(status_);
  auto* buttons = new QHBoxLayout;
  start_ = NamedButton(QStringLiteral("开始群发(&S)"), "btnStart", this);
  stop_ = NamedButton(QStringLiteral("停止(&T)"), "btnStop", this);
  close_ = NamedButton(QStringLiteral("关闭(&C)"), "btnClose", this);
  stop_->setEnabled(false);
  buttons->addStretch();
  for (QPushButton* button : {start_, stop_, close_}) {
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  connect(start_, &QPushButton::clicked, this, &MailMergeDialog::Start);
  // Stop only sets the flag; the run reads it in WaitUntil, between mails.
  connect(stop_, &QPushButton::clicked, this, [this] { stopWanted_ = true; });
  connect(close_, &QPushButton::clicked, this, &MailMergeDialog::reject);
  resize(640, 420);
}

void MailMergeDialog::reject() {
  // The run holds this window's stack: it ends first.
  if (!running_) {
    QDialog::reject();
  }
}

void MailMergeDialog::Start() {
  running_ = true;
  stopWanted_ = false;
  start_->setEnabled(false);
  close_->setEnabled(false);
  stop_->setEnabled(true);
  results_->setRowCount(0);
  status_->setText(QStringLiteral("正在连接邮件服务器……"));
  // The worker wrapper lives only for this run, and the stores stay on this thread.
  WorkerTransport worker(transport_);
  WindowWaiter waiter(*this);
  mail::MergeReport report;
  // An exception ends the run, and its message becomes the stop reason shown.
  try {
    report = mail::RunMailMerge(stores_, worker, SystemClock::Instance(), waiter, job_);
  } catch (const std::exception& e) {
    report.stopReason = e.what();
  }
  // The whole run, a resumed run's earlier results included.
  results_->setRowCount(0);
  // Counts are indexed by the outcome's numeric value, and the totals text reads indexes 0, 1 and
  // 2 as sent, refused and skipped.
  int counts[3] = {0, 0, 0};
  for (const mail::MergeResult& result : report.results) {
    AddResultRow(result);
    ++counts[static_cast<int>(result.outcome)];
  }
  const QString totals = QStringLiteral("已发送 %1，被拒绝 %2，已跳过 %3")
                             .arg(counts[0])
                             .arg(counts[1])
                             .arg(counts[2]);
  status_->setText(report.finished ? QStringLiteral("群发完成：") + totals
                                   : Utf8(report.stopReason) + QStringLiteral("（") + totals +
                                         QStringLiteral("）"));
  running_ = false;
  stop_->setEnabled(false);
  // Start is offered again only when the run did not finish.
  start_->setEnabled(!report.finished);
  close_->setEnabled(true);
}

// Appends one row with the record id, the address and the result text, then scrolls so the newest
// row is in view.
void MailMergeDialog::AddResultRow(const mail::MergeResult& result) {
  const int row = results_->rowCount();
  results_->insertRow(row);
  results_->setItem(row, 0, new QTableWidgetItem(QString::number(result.recordId)));
  results_->setItem(row, 1, new QTableWidgetItem(Utf8(result.email)));
  results_->setItem(row, 2, new QTableWidgetItem(Utf8(mail::ResultText(result))));
  results_->scrollToBottom();
}

}  // namespace qorvane::ui
