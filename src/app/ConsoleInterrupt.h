#pragma once

// Ctrl-C and SIGTERM for the long-running headless commands: while a watch lives they set a
// flag instead of ending the process, so that a search can stop and save first.

#include <chrono>

namespace qorvane::app {

class InterruptWatch {
 public:
  InterruptWatch();
  // Puts back the handlers that were there before.
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

 private:
  void (*previousInt_)(int);
  void (*previousTerm_)(int);
};

// True once for each interrupt since the last call.
bool TakeInterrupt();
// True when an interrupt came since the process started; it stays true.
bool InterruptRequested();
// Sleeps for the time, or less when an interrupt comes (then true).
bool SleepUnlessInterrupted(std::chrono::milliseconds time);

}  // namespace qorvane::app
