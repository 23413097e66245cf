#pragma once

// A program run as a child process, with variables added to its environment and its output
// written into a file, for tests that kill a program or read its exit status.

#include <sys/types.h>

#include <string>
#include <vector>

namespace qorvane::test {

class ChildProcess {
 public:
  // Starts the program; throws std::runtime_error when it cannot be started. inputFile,
  // when given, becomes its standard input (opened for reading and writing, so a FIFO
  // opens at once and the child waits for what the test writes into it).
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& environment, const std::string& outputFile,
               const std::string& inputFile = "");
  // Kills a child still running.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Running();
  pid_t Pid() const { return pid_; }
  // Ends the child at once (SIGKILL) and reaps it.
  void Kill();
  // Waits for the child's end: its exit status, or 128 + the signal that ended it.
  int Wait();

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

}  // namespace qorvane::test
