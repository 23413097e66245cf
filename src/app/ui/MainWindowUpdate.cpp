// The main window's side of the online update: the check armed at start-up, the engines
// listed again after it wrote some, and the updater program of the help menu.

#include <QTreeWidget>
#include <filesystem>

#include "app/ui/MainWindow.h"
#include "app/ui/UpdateCheck.h"
#include "base/ui/MessageBox.h"
#include "engines/update/UpdateServer.h"

namespace qorvane::ui {
namespace {

constexpr const char* kNoUpdater = "当前目录找不到升级程序文件，请检查";
constexpr int kUpdateNoticeSeconds = 15;

}  // namespace

void MainWindow::ArmUpdateCheck() {
  UpdateCheck::Reports reports;
  reports.status = [this](const std::string& text) { ShowStatus(text, 0); };
  reports.notify = [this](const std::string& text, bool withLink) {
    ShowNotification(QString::fromStdString(text), kUpdateNoticeSeconds, withLink);
    Log(QString::fromStdString(text));
  };
  reports.log = [this](const std::string& text) { Log(QString::fromStdString(text)); };
  reports.enginesUpdated = [this] { ShowUpdatedEngines(); };
  updateCheck_ = new UpdateCheck(state_, owner_, clock_, std::move(reports), this);
  if (engines::NamesUpdateServer({state_.config.updateServer, state_.config.updateProductCode})) {
    updateCheck_->StartAfter(UpdateCheck::kDelay);
  }
}

void MainWindow::ShowUpdatedEngines() {
  // A running search works on the engine list it started with; it stays as it is.
  if (IsSearching()) {
    return;
  }
  if (QTreeWidgetItem* current = categoryTree_->currentItem()) {
    TreeChanged(current, current);
  }
}

void MainWindow::StartUpdater() {
  const std::string program = state_.appDir + state_.config.updaterProgram;
  std::error_code error;
  if (!std::filesystem::is_regular_file(program, error)) {
    MessageBox::Information(this, QString::fromUtf8(kNoUpdater));
    return;
  }
  if (!launcher_.Start(program)) {
    MessageBox::Warning(
        this, QStringLiteral("无法启动升级程序：%1").arg(QString::fromStdString(program)));
  }
}

}  // namespace qorvane::ui
