#pragma once

#include <functional>
#include <string>

#include "app/AppDirLock.h"
#include "app/AppState.h"

namespace qorvane::app {

// Start-up of the headless commands on the AppDir of the running program: true when ready;
// otherwise the refusal's message has gone to standard error. Commands that only read use
// this one: they run beside a writer and take no lock.
bool StartHeadless(AppState& state);

// The same for a command that writes the stores: it refuses while another process holds
// the AppDir's lock, or while the stores cannot be written; otherwise lock holds the AppDir
// for the caller's run. command names the command in the messages.
bool StartHeadlessWriter(AppState& state, const std::string& command, AppDirLock& lock);

// Starts as a writer, then runs the command's work with the lock held; what the work throws
// is reported as "qorvane-cli <command>: <reason>" and ends it with kFailed.
int RunAsWriter(const std::string& command, const std::function<int(AppState&)>& run);

}  // namespace qorvane::app
