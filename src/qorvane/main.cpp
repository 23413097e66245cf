// The desktop program: the main window on the AppDir's stores.

#include <QScreen>

#include "app/AppDir.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QorvaneApplication.h"

int main(int argc, char** argv) {
  qorvane::ui::QorvaneApplication application(argc, argv);
  qorvane::app::SpawnLauncher launcher;
  qorvane::ui::MainWindow window(qorvane::app::CurrentAppDir(), launcher,
                                 qorvane::SystemClock::Instance());
  switch (window.Outcome()) {
    case qorvane::app::StartupOutcome::Ready:
      break;
    case qorvane::app::StartupOutcome::HandedOverToConversion:
      return 0;
    case qorvane::app::StartupOutcome::StoreFailure:
      return 1;
  }
  application.SetErrorLog([&window](const QString& line) { window.Log(line); });
  // Without a window manager (a bare X server) maximising does nothing: start at full size.
  window.setGeometry(window.screen()->availableGeometry());
  window.showMaximized();
  const int status = application.exec();
  application.SetErrorLog(nullptr);
  return status;
}
