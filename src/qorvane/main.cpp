// The desktop program: the main window on the AppDir's stores, one per AppDir.

#include <QScreen>
#include <optional>

#include "app/AppDir.h"
#include "app/AppDirLock.h"
#include "app/ui/InstanceChannel.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QorvaneApplication.h"

int main(int argc, char** argv) {
  // The browser windows share the windows' graphics contexts; set before the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  qorvane::ui::QorvaneApplication application(argc, argv);
  const std::string appDir = qorvane::app::CurrentAppDir();
  // Held until the process ends: while it runs, no other program writes these stores.
  const qorvane::app::AppDirLock lock = qorvane::app::AppDirLock::Acquire(appDir);
  if (lock.Outcome() == qorvane::app::LockOutcome::HeldByAnother) {
    return qorvane::ui::HandOverToRunningProgram(appDir);
  }
  // Only the lock's holder answers a second start; it listens from here on.
  std::optional<qorvane::ui::FrontRequestServer> frontRequests;
  if (lock.Outcome() == qorvane::app::LockOutcome::Held) {
    frontRequests.emplace(appDir);
  }
  qorvane::app::SpawnLauncher launcher;
  qorvane::app::SystemPowerActions power;
  qorvane::ui::MainWindow window(appDir, launcher, qorvane::SystemClock::Instance(), power);
  switch (window.Outcome()) {
    case qorvane::app::StartupOutcome::Ready:
      break;
    case qorvane::app::StartupOutcome::HandedOverToConversion:
      return 0;
    case qorvane::app::StartupOutcome::StoreFailure:
      return 1;
  }
  if (!frontRequests) {
    window.Log(QStringLiteral("cannot lock ") + QString::fromStdString(lock.Error()));
  } else if (!frontRequests->IsListening()) {
    window.Log(QStringLiteral("a second start cannot reach this program: ") +
               frontRequests->ErrorText());
  } else {
    frontRequests->SetWindow(&window);
  }
  if (!application.StartupNote().isEmpty()) {
    window.Log(application.StartupNote());
  }
  application.SetErrorLog([&window](const QString& line) { window.Log(line); });
  // Without a window manager (a bare X server) maximising does nothing: start at full size.
  window.setGeometry(window.screen()->availableGeometry());
  window.showMaximized();
  const int status = application.exec();
  application.SetErrorLog(nullptr);
  return status;
}
