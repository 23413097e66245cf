#pragma once

#include <string>

namespace qorvane::app {

// Starts another program without waiting for it; tests replace it.
class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // False when the program could not be started.
  virtual bool Start(const std::string& program) = 0;
};

// Starts the program as a detached child process.
class SpawnLauncher : public ProgramLauncher {
 public:
  bool Start(const std::string& program) override;
};

}  // namespace qorvane::app
