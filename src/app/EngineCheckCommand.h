#pragma once

// The engine health check without a window:
//   check-engine ID [--pages N] [--companies N] [--keyword TEXT] [--region NAME]
// It writes the engine's last check result and nothing else, so it runs as the AppDir's
// writer.

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::app {

bool IsEngineCheckCommand(std::string_view command);

// Prints the list pages with their link counts, the page count, and per field the sampled
// company pages with a value, then the fields that dropped since the last check. Returns 0
// when the check ran (whatever it found), 1 for an unknown engine or a store that cannot be
// written, 2 for wrong arguments.
int RunEngineCheckCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
