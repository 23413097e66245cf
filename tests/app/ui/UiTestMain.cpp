// The windows' tests run on the offscreen platform unless told otherwise, with one
// application object for the whole program.

#include <gtest/gtest.h>

#include "app/ui/QorvaneApplication.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  ::testing::InitGoogleTest(&argc, argv);
  qorvane::ui::QorvaneApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
