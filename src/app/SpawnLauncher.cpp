#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "app/ProgramLauncher.h"

namespace qorvane::app {
namespace {

enum class Lookup { AsGiven, InPath };

// How long an address handler has to say that it cannot open the address.
constexpr std::chrono::milliseconds kHandlerVerdictTime{1500};

// Every argument is passed as it is, never through a shell. The child's id; nullopt when it
// could not be started.
std::optional<pid_t> Spawn(const std::vector<std::string>& arguments, Lookup lookup) {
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
    return std::nullopt;
  }
  return child;
}

// The started program may outlive the caller's interest in it, but its exit status must
// still be collected, or it stays behind as a zombie for as long as we run.
void ReapLater(pid_t child) {
  std::thread([child] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

bool SpawnLauncher::Start(const std::string& program) {
  const std::optional<pid_t> child = Spawn({program}, Lookup::AsGiven);
  if (child) {
    ReapLater(*child);
  }
  return child.has_value();
}

bool SpawnLauncher::OpenAddress(const std::string& address) {
  const std::optional<pid_t> child = Spawn({"xdg-open", address}, Lookup::InPath);
  if (!child) {
    return false;
  }
  // xdg-open gives up at once when the desktop has no handler for the address; a handler
  // that started may keep it running, which counts as opened.
  const auto deadline = std::chrono::steady_clock::now() + kHandlerVerdictTime;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t done = ::waitpid(*child, &status, WNOHANG);
    if (done == *child) {
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (done < 0 && errno != EINTR) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ReapLater(*child);
  return true;
}

}  // namespace qorvane::app
