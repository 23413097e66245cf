#pragma once

// The headless search: qorvane-cli search ...

#include <string>
#include <vector>

namespace qorvane::app {

bool IsSearchCommand(const std::string& command);

// search --category <id> [--kind region|industry] | --engines <id,id,...>
//        | --keyword <text> [--region <name>]
// search --retry-failed [--category <id> [--kind ...] | --engines <id,...>]: the pages that
//        failed in earlier searches, fetched again; every engine's progress stays.
// Returns the exit status.
int RunSearchCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
