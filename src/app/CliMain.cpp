#include "app/CliMain.h"

namespace qorvane::app {

int CliMain(int /*argc*/, char** /*argv*/) { return 0; }

}  // namespace qorvane::app
