/*
 * Sets up and drives a main window for the UI tests. The constructor points user settings and
 * XDG_CONFIG_HOME at a temporary folder and turns the after-search countdown off before any window
 * exists. Open then builds the MainWindow on the store fixture's AppDir with the recording
 * launcher, settable clock and recorded power actions. Unless realOwnBrowser is set, it swaps the
 * desktop shell for one that only records addresses. The destructor stops a running search before
 * destroying the window. OnNextDialog answers modal dialogs by polling for them from a timer.
 */
#include "app/ui/MainWindowFixture.h"

#include <QSettings>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "base/ui/MessageBox.h"
#include "store/Settings.h"
#include "store/ui/CategoryTreeItems.h"

namespace qorvane::ui::test {

MainWindowFixture::MainWindowFixture() {
  MessageBox::ClearLastText();
  // User-scope INI settings go to the temporary folder, so the tests never read or write the real
  // user's config.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                     QString::fromStdString(userConfig.Path()));
  setenv("XDG_CONFIG_HOME", userConfig.Path().c_str(), 1);
  // A search that ends by itself would show the after-search countdown over the next
  // dialog a test waits for; the tests of the countdown switch it on.
  store::WriteSetting(stores.Stores(), "AutoGJTX", "0");
}

MainWindowFixture::~MainWindowFixture() {
  // Stops a running search first, so the window is never destroyed while a search is still
  // running.
  if (window_ && window_->IsSearching()) {
    window_->StopSearch();
  }
  window_.reset();
}

MainWindow& MainWindowFixture::Open() {
  window_ = std::make_unique<MainWindow>(stores.AppDir(), launcher, clock, power);
  if (!realOwnBrowser) {
    MainWindow::DesktopShell shell = window_->CurrentDesktopShell();
    // The replacement records each address and returns false. showNewVersion likewise returns
    // false without showing anything.
    shell.openInOwnBrowser = [this](const QString& address) {
      ownBrowserShown.push_back(address);
      return false;
    };
    shell.showNewVersion = [](const QString&) { return false; };
    window_->ReplaceDesktopShell(std::move(shell));
  }
  return *window_;
}

bool MainWindowFixture::SelectCategory(int id, std::optional<int> kind) {
  auto* tree = Find<QTreeWidget>("trvSort");
  // Walks every item in tree order and takes the first node that matches the id, and the kind if
  // one is given. It reports failure if setCurrentItem did not take effect or if no node matched.
  for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
    if (const store::CategoryNode* node = NodeOf(*it);
        node != nullptr && node->record.id == id && (!kind || node->record.CategoryKind == *kind)) {
      tree->setCurrentItem(*it);
      return tree->currentItem() == *it;
    }
  }
  return false;
}

void MainWindowFixture::SelectEngineRow(int row) {
  // The keyword page shows its engines in its own table, "lsvYX2".
  const bool keyword = window_->State().currentPage == app::EnginePage::Keyword;
  Find<QTableView>(keyword ? "lsvYX2" : "lsvYX")->selectRow(row);
}

std::int64_t MainWindowFixture::Count(store::StoreId store, const std::string& sql) {
  return stores.Stores().OpenQuery(store, sql).Int(0);
}

QObject* OnNextDialog(std::function<void(QDialog&)> act) {
  // Polls every 5 ms, and timer events still fire inside the modal dialog's own event loop. The
  // timer is stopped and queued for deletion before act runs, so act runs only once even if it
  // spins the event loop.
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(*dialog);
    }
  });
  timer->start();
  return timer;
}

}  // namespace qorvane::ui::test
