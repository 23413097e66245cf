#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/PowerActions.h"

namespace qorvane::app {
namespace {

bool HasVariable(const char* name) {
  const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe)
  return value != nullptr && *value != '\0';
}

// Runs a fixed command found in PATH, without a shell, and waits for it; empty when it
// exited with status 0.
std::string RunCommand(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  if (const int failed = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ)) {
    return arguments[0] +
           " could not be started: " + std::strerror(failed);  // NOLINT(concurrency-mt-unsafe)
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      return arguments[0] + " was lost: " + std::strerror(errno);  // NOLINT(concurrency-mt-unsafe)
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    return {};
  }
  return arguments[0] + " " + arguments[1] + " was refused (status " +
         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
}

std::string TurnMonitorOff() {
  // A Wayland compositor owns the outputs and offers no common request to blank them; xset
  // there would only reach the XWayland server and change nothing.
  if (HasVariable("WAYLAND_DISPLAY")) {
    return "turning the monitor off is not available in a Wayland session";
  }
  if (!HasVariable("DISPLAY")) {
    return "turning the monitor off needs an X11 display";
  }
  return RunCommand({"xset", "dpms", "force", "off"});
}

}  // namespace

std::string SystemPowerActions::Run(PowerAction action) {
  if (HasVariable(kPowerActionsBlockedVariable)) {
    return std::string("power actions are blocked here (") + kPowerActionsBlockedVariable +
           " is set)";
  }
  switch (action) {
    case PowerAction::ShutDown:
      return RunCommand({"systemctl", "poweroff", "--no-ask-password"});
    case PowerAction::Restart:
      return RunCommand({"systemctl", "reboot", "--no-ask-password"});
    case PowerAction::Hibernate:
      return RunCommand({"systemctl", "hibernate", "--no-ask-password"});
    case PowerAction::StandBy:
      return RunCommand({"systemctl", "suspend", "--no-ask-password"});
    case PowerAction::MonitorOff:
      return TurnMonitorOff();
  }
  return "unknown power action";
}

}  // namespace qorvane::app
