#pragma once

// The headless program run in this process on a temporary AppDir, its output captured.

#include <string>
#include <vector>

#include "support/StoreFixture.h"

namespace qorvane::app {

struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs the headless program with QORVANE_HOME pointing at the fixture's AppDir.
CliRun RunCli(const test::StoreFixture& fixture, std::vector<std::string> args);

}  // namespace qorvane::app
