/*
 * A task queue run by the thread that built the loop. Any thread Posts steps under the mutex and
 * wakes the condition variable, and the owner drains them in Run or ProcessPending. Steps run with
 * the mutex released, so a step may Post more steps or call Quit without deadlocking.
 */
#include "base/OwnerLoop.h"

namespace qorvane {

OwnerLoop::OwnerLoop() : owner_(std::this_thread::get_id()) {}

bool OwnerLoop::IsOwnerThread() const {
  return std::this_thread::get_id() == owner_;
}

void OwnerLoop::Post(std::function<void()> step) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(step));
  queued_.notify_one();
}

void OwnerLoop::RunTask(const Task& task, std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  task();
  lock.lock();
}

void OwnerLoop::Run(const std::function<bool()>& done, std::chrono::milliseconds pollInterval) {
  std::unique_lock lock(mutex_);
  // Clearing quit_ on entry lets a loop stopped by Quit be run again; a Quit called before Run
  // starts therefore has no effect on it.
  quit_ = false;
  while (!quit_) {
    if (done) {
      lock.unlock();
      const bool finished = done();
      lock.lock();
      if (finished) {
        break;
      }
    }
    if (tasks_.empty()) {
      // A timeout or a spurious wake simply goes round again, so done is rechecked at least once
      // per pollInterval.
      queued_.wait_for(lock, pollInterval);
      continue;
    }
    // The step is moved out before the unlock, so a Post made while it runs cannot disturb it.
    const Task task = std::move(tasks_.front());
    tasks_.pop_front();
    RunTask(task, lock);
  }
}

void OwnerLoop::ProcessPending(std::chrono::milliseconds maxWait) {
  std::unique_lock lock(mutex_);
  if (tasks_.empty() && maxWait.count() > 0) {
    queued_.wait_for(lock, maxWait);
  }
  std::deque<Task> batch;
  // The swap takes only the steps queued now; steps Posted by these steps wait for the next call.
  batch.swap(tasks_);
  for (const Task& task : batch) {
    RunTask(task, lock);
  }
}

void OwnerLoop::Quit() {
  std::lock_guard lock(mutex_);
  quit_ = true;
  // notify_all wakes a Run sleeping in wait_for at once instead of after its pollInterval.
  queued_.notify_all();
}

}  // namespace qorvane
