#include "base/OwnerTask.h"

#include <chrono>

namespace qorvane {
namespace {

// How often a waiting worker looks at its cancel flag.
constexpr auto kCancelPoll = std::chrono::milliseconds(20);

}  // namespace

void OwnerTask::Run() {
  {
    std::lock_guard lock(mutex_);
    // A step whose caller was cancelled is never started, even if the caller has not yet
    // noticed the cancel itself.
    if (cancelled_ || cancel_.load()) {
      cancelled_ = true;
      finished_.notify_all();
      return;
    }
    started_ = true;
  }
  struct MarkDone {
    OwnerTask& task;
    ~MarkDone() {
      std::lock_guard lock(task.mutex_);
      task.done_ = true;
      task.finished_.notify_all();
    }
  } markDone{*this};
  step_();
}

bool OwnerTask::WaitUntilRun() {
  std::unique_lock lock(mutex_);
  while (!done_) {
    if (cancelled_ || (!started_ && cancel_.load())) {
      cancelled_ = true;
      return false;
    }
    finished_.wait_for(lock, kCancelPoll);
  }
  return true;
}

}  // namespace qorvane
