#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <vector>

#include "app/ProgramLauncher.h"

namespace qorvane::app {
namespace {

enum class Lookup { AsGiven, InPath };

// Every argument is passed as it is, never through a shell.
bool SpawnDetached(const std::vector<std::string>& arguments, Lookup lookup) {
  std::vector<std::vector<char>> texts;
  std::vector<char*> argv;
  texts.reserve(arguments.size());
  for (const std::string& argument : arguments) {
    texts.emplace_back(argument.begin(), argument.end());
    texts.back().push_back('\0');
    argv.push_back(texts.back().data());
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  const int failed = lookup == Lookup::InPath
                         ? posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ)
                         : posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ);
  if (failed != 0) {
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

}  // namespace

bool SpawnLauncher::Start(const std::string& program) {
  return SpawnDetached({program}, Lookup::AsGiven);
}

bool SpawnLauncher::OpenAddress(const std::string& address) {
  return SpawnDetached({"xdg-open", address}, Lookup::InPath);
}

}  // namespace qorvane::app
