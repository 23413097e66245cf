#pragma once

// The headless search: qorvane-cli search ...

#include <string>
#include <vector>

namespace qorvane::app {

bool IsSearchCommand(const std::string& command);

// search --category <id> [--kind region|industry] | --engines <id,id,...>
//        | --keyword <text> [--region <name>]
// Returns the exit status.
int RunSearchCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
