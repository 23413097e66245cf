// The main window's share of the automation around the search: the settings dialog, the
// weekly schedule and its end time, and the countdown before the after-search action.

#include <QTimer>
#include <QTreeWidget>

#include "app/AutostartEntry.h"
#include "app/SettingsForm.h"
#include "app/ui/CountdownDialog.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SettingsDialog.h"
#include "base/ui/MessageBox.h"

namespace qorvane::ui {

// The timer is made here once and later only started or stopped by OpenSettings, so this must run
// before OpenSettings; schedule_ is rearmed before the timer can start, so no tick reaches it
// earlier.
void MainWindow::ArmSchedule() {
  scheduleTimer_ = new QTimer(this);
  scheduleTimer_->setObjectName(QStringLiteral("timTask"));
  scheduleTimer_->setInterval(1000);
  connect(scheduleTimer_, &QTimer::timeout, this, &MainWindow::ScheduleTick);
  schedule_.Rearm();
  if (state_.settings.taskAuto) {
    scheduleTimer_->start();
  }
}

void MainWindow::OpenSettings() {
  // The modal dialog gets a form built from the current settings and a way to ask whether a search
  // runs; a cancel leaves settings, schedule and timer as they were.
  SettingsDialog dialog(
      app::FormOfSettings(state_.settings, state_.stores), state_.stores,
      [this] { return IsSearching(); }, this);
  if (dialog.exec() != QDialog::Accepted) {
    return;
  }
  // An empty result means the autostart entry was written; the timer follows the saved taskAuto
  // flag either way, and the warning only comes after.
  const std::string autostartFailure =
      app::SaveSettingsForm(dialog.Form(), state_.stores, state_.settings, schedule_,
                            {app::AutostartFolder(), app::RunningProgramPath()});
  if (state_.settings.taskAuto) {
    scheduleTimer_->start();
  } else {
    scheduleTimer_->stop();
  }
  if (!autostartFailure.empty()) {
    MessageBox::Warning(
        this, QStringLiteral("开机自动运行设置失败：") + QString::fromStdString(autostartFailure));
  }
}

void MainWindow::ScheduleTick() {
  const app::LocalTime now = clock_.LocalNow();
  // The end time is checked first: once reached, it is cleared so it fires once, the flag records
  // why the search stopped, and the tick returns so the schedule cannot start another search in
  // the same second.
  if (scheduledEnd_ && IsSearching() && now >= *scheduledEnd_) {
    scheduledEnd_.reset();
    stoppedAtEndTime_ = true;
    Log(QStringLiteral("the scheduled search reached its end time"));
    StopSearch();
    return;
  }
  if (schedule_.Tick(now, IsSearching(), state_.settings)) {
    StartScheduledSearch();
  }
}

void MainWindow::StartScheduledSearch() {
  // The tree's selection moves to the first top-level node of the schedule-root kind, and only
  // when ItemOfNode gives an item for it; otherwise the current selection stays.
  const store::CategoryNode* scheduleNode = nullptr;
  for (const auto& node : state_.categories.TopLevel()) {
    if (node->record.CategoryKind == store::kKindScheduleRoot) {
      scheduleNode = node.get();
      break;
    }
  }
  if (QTreeWidgetItem* item = ItemOfNode(scheduleNode)) {
    categoryTree_->setCurrentItem(item);
  }
  Log(QStringLiteral("the schedule starts a search"));
  // The start time is read before StartSearch, and the end is set only when the search actually
  // began, so a refused start leaves no end pending.
  const app::LocalTime startedAt = clock_.LocalNow();
  StartSearch();
  if (IsSearching()) {
    scheduledEnd_ = app::ScheduledSearchEnd(startedAt, state_.settings);
  }
}

void MainWindow::AfterSearchAction(int actionIndex, int countdownSeconds) {
  ShowCountdown(actionIndex, countdownSeconds);
}

void MainWindow::ShowCountdown(int actionIndex, int seconds) {
  // The window keeps no pointer to the countdown; it deletes itself when closed.
  auto* countdown = new CountdownDialog(
      power_, [this](const QString& line) { Log(line); }, this);
  countdown->setAttribute(Qt::WA_DeleteOnClose);
  countdown->Begin(actionIndex, seconds);
}

}  // namespace qorvane::ui
