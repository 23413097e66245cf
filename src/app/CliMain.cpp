#include "app/CliMain.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppDir.h"
#include "app/AppState.h"
#include "app/Startup.h"
#include "app/StartupReport.h"

namespace qorvane::app {
namespace {

constexpr const char* kUsage =
    "usage: qorvane-cli [check]\n"
    "  check   run start-up on the stores of AppDir and print what was loaded\n"
    "AppDir is the program's folder, or the folder named by QORVANE_HOME.\n";

int RunCheck() {
  AppState state;
  state.appDir = CurrentAppDir();
  SpawnLauncher launcher;
  const StartupResult result = RunStartup(state, launcher);
  if (result.outcome != StartupOutcome::Ready) {
    std::fprintf(stderr, "%s\n", result.message.c_str());
    return 1;
  }
  for (const std::string& line : DescribeStartup(state)) {
    std::printf("%s\n", line.c_str());
  }
  RunShutdown(state);
  return 0;
}

}  // namespace

int CliMain(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "check") {
    return RunCheck();
  }
  std::fputs(kUsage, args[0] == "--help" || args[0] == "-h" ? stdout : stderr);
  return args[0] == "--help" || args[0] == "-h" ? 0 : 2;
}

}  // namespace qorvane::app
