/*
 * Finds the program's base folder: a non-empty home variable wins, otherwise the folder holding
 * the program file; both are made absolute, normalised and given a trailing slash.
 */
#include "app/AppDir.h"

#include <cstdlib>
#include <filesystem>

namespace qorvane::app {
namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') {
    folder.push_back('/');
  }
  return folder;
}

}  // namespace

std::string ResolveAppDir(const std::string& programPath, const char* homeVariable) {
  if (homeVariable != nullptr && *homeVariable != '\0') {
    return WithSlash(std::filesystem::absolute(homeVariable).lexically_normal().string());
  }
  const std::filesystem::path program = std::filesystem::absolute(programPath).lexically_normal();
  return WithSlash(program.parent_path().string());
}

std::string CurrentAppDir() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  // Read once at start-up, before any thread of ours runs.
  const char* home = std::getenv("QORVANE_HOME");  // NOLINT(concurrency-mt-unsafe)
  // When /proc/self/exe cannot be read, the made-up program "./x" makes the working folder the
  // result: from /w, "./x" becomes /w/x, whose parent gives "/w/".
  return ResolveAppDir(error ? std::string(".") + "/x" : program.string(), home);
}

}  // namespace qorvane::app
