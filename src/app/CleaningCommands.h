#pragma once

// The headless cleaning commands of qorvane-cli:
//   dedup --field COLUMN [--engine <id> | --category <id> [--kind region|industry]
//         | --keyword-engines] [--normalised]
//   format [--tel LAYOUT] [--fax LAYOUT] [--lower-email] [--lower-url] [--normalise]
//          [--engine <id> | --category <id> [--kind region|industry] | --keyword-engines]
// Both write the company store, so both refuse while another process holds the AppDir.

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::app {

bool IsCleaningCommand(std::string_view command);

// Runs the command named by args[0] on the stores of AppDir and prints what it did; returns
// the exit status: 0 done, 1 failed (stores, AppDir held, unknown engine or category), 2
// wrong arguments (a field that is no text column, an unknown layout, no format chosen).
int RunCleaningCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
