/*
 * Starts a test program with posix_spawn, appending its output and errors to one file and
 * optionally reading its input from another, and tracks it by pid_ until it is reaped. Running,
 * Kill and Wait each store the status once the child is reaped and set pid_ to -1. After that,
 * Wait returns the stored status. The destructor kills and reaps a child that is still running.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace qorvane::test {
namespace {

// Gives the exit code, or 128 plus the signal number for a killed child, so SIGKILL gives 137.
int StatusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& environment,
                           const std::string& outputFile, const std::string& inputFile) {
  std::vector<std::string> texts{program};
  texts.insert(texts.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(texts.size() + 1);
  // argv points into texts, which must stay alive until the spawn call returns.
  for (std::string& text : texts) {
    argv.push_back(text.data());
  }
  argv.push_back(nullptr);

  // The given variables come before the inherited ones in the child's environment.
  std::vector<std::string> variables = environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    variables.emplace_back(*variable);
  }
  std::vector<char*> envp;
  envp.reserve(variables.size() + 1);
  for (std::string& variable : variables) {
    envp.push_back(variable.data());
  }
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0600);
  // Standard error joins standard output in the same file; this is set up after stdout is opened.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  if (!inputFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputFile.c_str(), O_RDWR, 0);
  }
  const int failed =
      posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    // The constructor throws, so no destructor runs for this object.
    pid_ = -1;
    throw std::runtime_error("cannot start " + program);
  }
}

ChildProcess::~ChildProcess() {
  Kill();
}

bool ChildProcess::Running() {
  if (pid_ < 0) {
    return false;
  }
  int waitStatus = 0;
  // WNOHANG reaps a finished child without blocking; a return of 0 means it is still running.
  if (::waitpid(pid_, &waitStatus, WNOHANG) == pid_) {
    status_ = StatusOf(waitStatus);
    pid_ = -1;
    return false;
  }
  return true;
}

void ChildProcess::Kill() {
  if (pid_ >= 0) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
}

int ChildProcess::Wait() {
  if (pid_ >= 0) {
    int waitStatus = 0;
    // waitpid is retried until it succeeds, for example after a signal interrupts it.
    while (::waitpid(pid_, &waitStatus, 0) < 0) {
    }
    status_ = StatusOf(waitStatus);
    pid_ = -1;
  }
  return status_;
}

}  // namespace qorvane::test
