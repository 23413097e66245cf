#pragma once

// The headless engine-file commands of qorvane-cli:
//   import <file.cpt> --category <id> [--kind region|industry] [--keyword-engines]
//   export <file.cpt> --category <id> [--kind region|industry]
//   export <file.cpt> --engine <id>
//   list [--category <id> [--kind region|industry]] [--keyword-engines]

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::app {

bool IsEngineFileCommand(std::string_view command);

// Runs the command named by args[0] on the stores of AppDir; returns the exit status:
// 0 done, 1 failed (stores, unknown category or engine, unreadable or unwritable file),
// 2 wrong arguments.
int RunEngineFileCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
