#pragma once

// The after-search countdown of the headless program: one line a second from the given
// seconds down to 1, then the action; a cancel (Ctrl-C) during a wait ends it without one.

#include <cstdio>
#include <functional>

#include "app/PowerActions.h"

namespace qorvane::app {

enum class CountdownEnd { Acted, Refused, Cancelled };

// waitOneSecond waits a second and tells whether the countdown was cancelled meanwhile.
// A refusal is written to err.
CountdownEnd RunConsoleCountdown(PowerAction action, int seconds, PowerActions& power,
                                 const std::function<bool()>& waitOneSecond, std::FILE* out,
                                 std::FILE* err);

}  // namespace qorvane::app
