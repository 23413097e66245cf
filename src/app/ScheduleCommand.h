#pragma once

// The headless scheduler: qorvane-cli schedule run [--after ACTION]

#include <string>
#include <vector>

namespace qorvane::app {

bool IsScheduleCommand(const std::string& command);
// Returns the exit status.
int RunScheduleCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
