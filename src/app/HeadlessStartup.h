#pragma once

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

}  // namespace qorvane::app
