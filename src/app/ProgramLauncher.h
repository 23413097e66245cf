#pragma once

#include <string>

namespace qorvane::app {

// Starts another program, or the desktop's handler of a web address, without waiting for
// it; tests replace it.
class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // False when the program could not be started.
  virtual bool Start(const std::string& program) = 0;
  // Opens the address with the desktop's default handler (its web browser); false when
  // that could not be started or said at once that it cannot open the address.
  virtual bool OpenAddress(const std::string& address) = 0;
};

// Starts programs as detached child processes; addresses go to xdg-open, which is given a
// moment to refuse.
class SpawnLauncher : public ProgramLauncher {
 public:
  bool Start(const std::string& program) override;
  bool OpenAddress(const std::string& address) override;
};

}  // namespace qorvane::app
