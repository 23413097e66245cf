#pragma once

// A main window on a temporary AppDir with real stores, and the means to drive it: widgets
// by object name, modal dialogs answered from the test.

#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/MainWindow.h"
#include "base/ui/MessageBox.h"
#include "support/RecordingPowerActions.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace qorvane::ui::test {

class RecordingLauncher : public app::ProgramLauncher {
 public:
  bool Start(const std::string& program) override {
    started.push_back(program);
    boxBeforeStart.push_back(MessageBox::LastText());
    return true;
  }
  bool OpenAddress(const std::string& address) override {
    opened.push_back(address);
    return openSucceeds;
  }
  std::vector<std::string> started;
  std::vector<QString> boxBeforeStart;  // the last message box's text when each started
  std::vector<std::string> opened;
  bool openSucceeds = true;
};

// The system's clock, or a local time the test sets.
class SettableClock : public Clock {
 public:
  std::chrono::system_clock::time_point Now() const override {
    return std::chrono::system_clock::now();
  }
  std::chrono::local_time<std::chrono::milliseconds> LocalNow() const override {
    return localNow ? *localNow : Clock::LocalNow();
  }
  std::optional<std::chrono::local_time<std::chrono::milliseconds>> localNow;
};

class MainWindowFixture {
 public:
  MainWindowFixture();
  ~MainWindowFixture();

  // Creates the window (start-up runs); the stores may be changed before.
  MainWindow& Open();
  MainWindow& Window() { return *window_; }

  template <typename T>
  T* Find(const char* name) {
    return window_->findChild<T*>(QString::fromLatin1(name));
  }
  QAction* Action(const char* name) { return Find<QAction>(name); }
  // Selects the tree node of the category (first in tree order, of that kind when given)
  // and returns success.
  bool SelectCategory(int id, std::optional<int> kind = std::nullopt);
  // Selects a row of the current engine list.
  void SelectEngineRow(int row);
  std::int64_t Count(store::StoreId store, const std::string& sql);

  // The user's config folder of this fixture's windows (column widths and the like); also
  // XDG_CONFIG_HOME, where the autostart entry goes.
  qorvane::test::TempDir userConfig;
  // The addresses the window showed in its own browser instead of the desktop's; the real
  // browser windows only when realOwnBrowser is set before Open.
  std::vector<QString> ownBrowserShown;
  bool realOwnBrowser = false;
  qorvane::test::StoreFixture stores{true};
  RecordingLauncher launcher;
  qorvane::test::RecordingPowerActions power;
  SettableClock clock;

 private:
  std::unique_ptr<MainWindow> window_;
};

// Runs act on the next modal dialog as soon as it shows; the act must close it. The watch
// returned ends when it has acted; delete it to stop watching when no dialog may come.
QObject* OnNextDialog(std::function<void(QDialog&)> act);

}  // namespace qorvane::ui::test
