#include "app/HeadlessStartup.h"

#include <cstdio>

#include "app/AppDir.h"
#include "app/Startup.h"

namespace qorvane::app {

bool StartHeadless(AppState& state) {
  state.appDir = CurrentAppDir();
  SpawnLauncher launcher;
  const StartupResult result = RunStartup(state, launcher);
  if (result.outcome != StartupOutcome::Ready) {
    std::fprintf(stderr, "%s\n", result.message.c_str());
    return false;
  }
  return true;
}

}  // namespace qorvane::app
