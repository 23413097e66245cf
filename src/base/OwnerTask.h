#pragma once

// One step a worker hands to the owner thread and waits for (OwnerThread::RunAndWait).
// The worker waits in WaitUntilRun; the owner thread calls Run.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace qorvane {

class OwnerTask {
 public:
  OwnerTask(std::function<void()> step, const std::atomic<bool>& cancel)
      : step_(std::move(step)), cancel_(cancel) {}

  // Owner thread: runs the step unless its caller was cancelled first; the waiting worker
  // is released also when the step throws (the error goes on to the caller of Run).
  void Run();

  // Worker: waits until the step has run (true), or until cancel is set before it started
  // (false; it will then never run).
  bool WaitUntilRun();

 private:
  std::function<void()> step_;
  const std::atomic<bool>& cancel_;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool started_ = false;
  bool done_ = false;
  bool cancelled_ = false;
};

}  // namespace qorvane
