#pragma once

// The headless program run in this process on a temporary AppDir, with what it printed.

#include <string>
#include <vector>

#include "support/StoreFixture.h"

namespace qorvane::test {

struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs qorvane-cli with args and QORVANE_HOME pointing at appDir.
CliRun RunCli(const std::string& appDir, std::vector<std::string> args);
// The same on the fixture's AppDir.
CliRun RunCli(const StoreFixture& fixture, std::vector<std::string> args);

// The lines a command printed, without their line ends.
std::vector<std::string> OutputLines(const std::string& out);

}  // namespace qorvane::test
