#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "app/ProgramLauncher.h"

extern char** environ;

namespace qorvane::app {

bool SpawnLauncher::Start(const std::string& program) {
  std::vector<char> path(program.begin(), program.end());
  path.push_back('\0');
  char* argv[] = {path.data(), nullptr};
  pid_t child = 0;
  // The program path is passed as it is, never through a shell.
  if (posix_spawn(&child, path.data(), nullptr, nullptr, argv, environ) != 0) {
    return false;
  }
  // The conversion program outlives us; nothing to wait for beyond a quick failure.
  int status = 0;
  ::waitpid(child, &status, WNOHANG);
  return true;
}

}  // namespace qorvane::app
