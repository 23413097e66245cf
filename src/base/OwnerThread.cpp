/*
 * Runs a step on the owner thread for a waiting caller: directly when already there, otherwise
 * wrapped in a shared OwnerTask with the cancel flag, posted, and waited on.
 */
#include "base/OwnerThread.h"

#include <memory>

#include "base/OwnerTask.h"

namespace qorvane {

bool OwnerThread::RunAndWait(const std::function<void()>& step, const std::atomic<bool>& cancel) {
  if (IsOwnerThread()) {
    if (cancel.load()) {
      return false;
    }
    step();
    return true;
  }
  // The posted lambda holds its own shared pointer, so the task outlives this frame for as long as
  // the queued call is pending.
  auto task = std::make_shared<OwnerTask>(step, cancel);
  Post([task] { task->Run(); });
  return task->WaitUntilRun();
}

}  // namespace qorvane
