#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <vector>

#include "app/ProgramLauncher.h"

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
  // The started program may outlive the caller's interest in it, but its exit status must
  // still be collected, or it stays behind as a zombie for as long as we run.
  std::thread([child] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace qorvane::app
