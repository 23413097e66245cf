#pragma once

// The online engine update on the running program's AppDir, server and engine store.

#include "app/AppState.h"
#include "engines/update/OnlineUpdate.h"

namespace qorvane::app {

// The update of the installation's server, writing the engines into the state's engine store
// on the calling thread. A caller on another thread replaces writeEngine.
engines::UpdateRun MakeUpdateRun(AppState& state, engines::UpdateEvents& events);

}  // namespace qorvane::app
