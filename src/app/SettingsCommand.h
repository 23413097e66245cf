#pragma once

// The settings from the command line: qorvane-cli settings get [KEY] | set KEY VALUE

#include <string>
#include <vector>

namespace qorvane::app {

bool IsSettingsCommand(const std::string& command);
// Returns the exit status.
int RunSettingsCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
