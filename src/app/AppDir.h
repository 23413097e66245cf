#pragma once

#include <string>

namespace qorvane::app {

// The folder every file name of the program is based on, ending in "/": the folder named by
// QORVANE_HOME when it is set and not empty, otherwise the folder of the program file.
std::string ResolveAppDir(const std::string& programPath, const char* homeVariable);

// The same for the running process (its /proc/self/exe and the real environment).
std::string CurrentAppDir();

}  // namespace qorvane::app
