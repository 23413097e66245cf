#pragma once

// qorvane-cli update [--force] [--server URL]: the version check and the engine update now.
// It writes engine rows, so it refuses while another process holds the AppDir.

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::app {

bool IsUpdateCommand(std::string_view command);

// Prints the status texts, the notifications and the number of engines updated; returns 0
// when the server answered or no check was due, 1 when the server could not be reached or
// the stores refused, 2 for wrong arguments.
int RunUpdateCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
