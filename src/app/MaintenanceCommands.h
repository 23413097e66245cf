#pragma once

// The headless maintenance commands of qorvane-cli:
//   clear --engine <id>
//   reset --category <id> [--kind region|industry] | --keyword-engines
//   compact
// Each writes the stores, so each refuses while another process holds the AppDir.

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::app {

bool IsMaintenanceCommand(std::string_view command);

// Runs the command named by args[0] on the stores of AppDir and prints what it did; returns
// the exit status: 0 done, 1 failed (stores, AppDir held, unknown engine or category, a
// compaction that could not be done), 2 wrong arguments.
int RunMaintenanceCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
