#pragma once

// An owner thread of its own: the thread that calls Run() or ProcessPending() executes the
// steps queued by workers. Used by the headless programs and the tests.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "base/OwnerThread.h"

namespace qorvane {

class OwnerLoop : public OwnerThread {
 public:
  // The constructing thread is the owner thread.
  OwnerLoop();

  void Post(std::function<void()> step) override;
  bool IsOwnerThread() const override;

  // Runs queued steps until Quit() is called or until done() holds (checked after every step
  // and at least every pollInterval).
  void Run(const std::function<bool()>& done = nullptr,
           std::chrono::milliseconds pollInterval = std::chrono::milliseconds(100));
  // Runs the steps queued now, waiting at most maxWait for the first one.
  void ProcessPending(std::chrono::milliseconds maxWait = std::chrono::milliseconds(0));
  void Quit();

 private:
  using Task = std::function<void()>;

  void RunTask(const Task& task, std::unique_lock<std::mutex>& lock);

  std::thread::id owner_;
  std::mutex mutex_;
  std::condition_variable queued_;  // a task was queued, or quit was asked
  std::deque<Task> tasks_;
  bool quit_ = false;
};

}  // namespace qorvane
