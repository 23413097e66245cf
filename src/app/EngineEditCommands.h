#pragma once

// The headless engine editor of qorvane-cli: new-engine and edit-engine (see EngineEditArgs),
// checked and saved as the editor window does.

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::app {

// Runs the command named by args[0]; prints the engine id on success. Returns 0 done,
// 1 refused (a check of the editor, unknown category or engine, stores), 2 wrong arguments.
int RunEngineEditCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
