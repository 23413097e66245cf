// The main window's command "检查引擎": the selected engine's health check in its own window.

#include <QAction>

#include "app/SearchSettingsOf.h"
#include "app/ui/MainWindow.h"
#include "engines/ui/EngineCheckDialog.h"

namespace qorvane::ui {

QAction* MainWindow::EngineCheckAction() {
  QAction* check = Command("检查引擎", "actCheckEngine", true);
  connect(check, &QAction::triggered, this, [this] {
    // The check writes only its own result, so it may run beside a search.
    const store::Engine* engine = SelectedEngine();
    if (engine == nullptr) {
      return;
    }
    const int engineId = engine->ID;
    EngineCheckDialog::CheckEngine(
        this, state_.stores, engineId, state_.config.engineFieldKey,
        engines::DefaultCheckKeys(state_.stores, engineId, state_.settings.lastKey),
        app::FetchOptionsOf(state_.settings, state_.appDir), clock_);
  });
  return check;
}

}  // namespace qorvane::ui
