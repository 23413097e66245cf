/*
 * Gets the headless commands to a ready AppState on the running program's AppDir, either without a
 * lock for commands that only read or under the AppDir's lock for commands that write.
 * StartHeadless runs the common start-up, and on refusal it reports the message and starts the
 * conversion. StartHeadlessWriter takes the lock and checks that the stores can be written before
 * it calls StartHeadless. RunAsWriter keeps the state and the lock as locals for the whole of the
 * command's work and turns its exceptions into kFailed.
 */
#include "app/HeadlessStartup.h"

#include <cstdio>

#include "app/AppDir.h"
#include "app/ExitCodes.h"
#include "app/Startup.h"
#include "app/StoreWritability.h"

namespace qorvane::app {

bool StartHeadless(AppState& state) {
  state.appDir = CurrentAppDir();
  const StartupResult result = RunStartup(state);
  if (result.outcome != StartupOutcome::Ready) {
    // The refusal is written and flushed to standard error before StartConversion runs. The
    // function returns false whatever the conversion does.
    std::fprintf(stderr, "%s\n", result.message.c_str());
    std::fflush(stderr);
    SpawnLauncher launcher;
    StartConversion(result, launcher);
    return false;
  }
  return true;
}

bool StartHeadlessWriter(AppState& state, const std::string& command, AppDirLock& lock) {
  const std::string appDir = CurrentAppDir();
  // The lock is taken first, so a second process is refused before anything of the AppDir is
  // examined.
  lock = AppDirLock::Acquire(appDir);
  if (lock.Outcome() == LockOutcome::HeldByAnother) {
    std::fprintf(stderr, "qorvane-cli %s: another Qorvane process is using %s\n", command.c_str(),
                 appDir.c_str());
    return false;
  }
  // Each path that cannot be written is reported, not only the first.
  const std::vector<std::string> unwritable = UnwritableStorePaths(appDir);
  for (const std::string& path : unwritable) {
    std::fprintf(stderr, "qorvane-cli %s: cannot write %s\n", command.c_str(), path.c_str());
  }
  if (!unwritable.empty()) {
    return false;
  }
  // A lock that failed is checked only after writability, so unwritable paths are reported ahead
  // of a lock error.
  if (lock.Outcome() == LockOutcome::Failed) {
    std::fprintf(stderr, "qorvane-cli %s: cannot lock %s\n", command.c_str(), lock.Error().c_str());
    return false;
  }
  return StartHeadless(state);
}

int RunAsWriter(const std::string& command, const std::function<int(AppState&)>& run) {
  // The state and the lock live until run returns.
  AppState state;
  AppDirLock lock;
  if (!StartHeadlessWriter(state, command, lock)) {
    return kFailed;
  }
  try {
    return run(state);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", command.c_str(), e.what());
    return kFailed;
  }
}

}  // namespace qorvane::app
