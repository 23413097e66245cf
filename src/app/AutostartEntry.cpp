#include "app/AutostartEntry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/ProductTitle.h"

namespace qorvane::app {
namespace {

namespace fs = std::filesystem;

// The Exec key's quoting: the whole path in double quotes, with ", `, $ and \ escaped, so
// that a folder name with blanks or those characters still names the program.
std::string QuotedExecArgument(const std::string& path) {
  std::string quoted = "\"";
  for (const char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  quoted += '"';
  // A desktop entry value reads \\ as one backslash: escape the escapes once more.
  std::string value;
  for (const char c : quoted) {
    value += c;
    if (c == '\\') {
      value += '\\';
    }
  }
  return value;
}

}  // namespace

std::string AutostartFolder() {
  // Read on the owner thread only; nothing in the program sets the environment.
  const char* config = std::getenv("XDG_CONFIG_HOME");  // NOLINT(concurrency-mt-unsafe)
  if (config != nullptr && *config == '/') {
    return (fs::path(config) / "autostart").string();
  }
  const char* home = std::getenv("HOME");  // NOLINT(concurrency-mt-unsafe)
  if (home != nullptr && *home != '\0') {
    return (fs::path(home) / ".config" / "autostart").string();
  }
  return {};
}

std::string AutostartEntryPath(const std::string& folder) {
  return (fs::path(folder) / "qorvane.desktop").string();
}

std::string WriteAutostartEntry(const std::string& folder, const std::string& programPath) {
  if (folder.empty()) {
    return "no autostart folder: neither XDG_CONFIG_HOME nor HOME is set";
  }
  if (programPath.find_first_of("\r\n") != std::string::npos) {
    return "the program's path holds a line break";
  }
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    return "cannot make " + folder + ": " + error.message();
  }
  const std::string path = AutostartEntryPath(folder);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << "[Desktop Entry]\n"
       << "Type=Application\n"
       << "Name=" << kProductTitle << "\n"
       << "Exec=" << QuotedExecArgument(programPath) << "\n"
       << "Icon=qorvane\n"
       << "Terminal=false\n"
       << "X-GNOME-Autostart-enabled=true\n";
  file.close();
  if (!file) {
    return "cannot write " + path;
  }
  return {};
}

std::string RemoveAutostartEntry(const std::string& folder) {
  if (folder.empty()) {
    return {};
  }
  std::error_code error;
  fs::remove(AutostartEntryPath(folder), error);
  return error ? "cannot remove " + AutostartEntryPath(folder) + ": " + error.message()
               : std::string();
}

std::string RunningProgramPath() {
  std::error_code error;
  const fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace qorvane::app
