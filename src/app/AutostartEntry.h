#pragma once

// "开机自动运行本软件": an XDG autostart entry, qorvane.desktop in the autostart folder of the
// user's configuration ($XDG_CONFIG_HOME/autostart, by default ~/.config/autostart).

#include <string>

namespace qorvane::app {

// The user's autostart folder as the environment names it; empty when neither
// XDG_CONFIG_HOME nor HOME is set.
std::string AutostartFolder();

// The file of the entry in that folder.
std::string AutostartEntryPath(const std::string& folder);

// Writes the entry that starts the program at its full path; empty on success, otherwise
// why it could not be written.
std::string WriteAutostartEntry(const std::string& folder, const std::string& programPath);
// Removes the entry when it exists; empty on success.
std::string RemoveAutostartEntry(const std::string& folder);

// The full path of the running program.
std::string RunningProgramPath();

}  // namespace qorvane::app
