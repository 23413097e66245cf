#pragma once

#include "app/AppState.h"

namespace qorvane::app {

// Start-up of the headless commands on the AppDir of the running program: true when ready;
// otherwise the refusal's message has gone to standard error.
bool StartHeadless(AppState& state);

}  // namespace qorvane::app
