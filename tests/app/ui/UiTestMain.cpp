// The windows' tests run on the offscreen platform unless told otherwise, with one
// application object for the whole program.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>

#include "app/ui/QorvaneApplication.h"
#include "support/TempDir.h"

namespace {

// A message box the test did not answer would wait for a person for ever: fail the test
// and close the box instead.
void CloseUnansweredBoxes(QTimer& timer) {
  timer.setInterval(2000);
  QObject::connect(&timer, &QTimer::timeout, &timer, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ADD_FAILURE() << "unanswered message box: " << box->text().toStdString();
      box->reject();
    }
  });
  timer.start();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  ::testing::InitGoogleTest(&argc, argv);
  // What the windows remember for the user goes here, never into the real config folder,
  // also for the programs the tests start.
  const qorvane::test::TempDir userConfig;
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(userConfig.Path()));
  // The browser windows share the windows' graphics contexts; set before the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  qorvane::ui::QorvaneApplication application(argc, argv);
  QTimer watchdog;
  CloseUnansweredBoxes(watchdog);
  return RUN_ALL_TESTS();
}
