#include "base/OwnerLoop.h"

namespace qorvane {
namespace {

// How often a waiting worker looks at its cancel flag.
constexpr auto kCancelPoll = std::chrono::milliseconds(20);

}  // namespace

OwnerLoop::OwnerLoop() : owner_(std::this_thread::get_id()) {}

bool OwnerLoop::IsOwnerThread() const {
  return std::this_thread::get_id() == owner_;
}

bool OwnerLoop::RunAndWait(const std::function<void()>& step, const std::atomic<bool>& cancel) {
  if (IsOwnerThread()) {
    if (cancel.load()) {
      return false;
    }
    step();
    return true;
  }
  auto task = std::make_shared<Task>();
  task->step = step;
  task->cancel = &cancel;
  std::unique_lock lock(mutex_);
  tasks_.push_back(task);
  queued_.notify_one();
  while (!task->done) {
    if (task->cancelled || (!task->started && cancel.load())) {
      task->cancelled = true;
      return false;
    }
    finished_.wait_for(lock, kCancelPoll);
  }
  return true;
}

void OwnerLoop::Post(std::function<void()> step) {
  auto task = std::make_shared<Task>();
  task->step = std::move(step);
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
  queued_.notify_one();
}

void OwnerLoop::RunTask(const std::shared_ptr<Task>& task, std::unique_lock<std::mutex>& lock) {
  // A step whose caller was cancelled is never started, even if the caller has not yet
  // noticed the cancel itself.
  if (task->cancelled || (task->cancel != nullptr && task->cancel->load())) {
    task->cancelled = true;
    finished_.notify_all();
    return;
  }
  task->started = true;
  lock.unlock();
  task->step();
  lock.lock();
  task->done = true;
  finished_.notify_all();
}

void OwnerLoop::Run(const std::function<bool()>& done, std::chrono::milliseconds pollInterval) {
  std::unique_lock lock(mutex_);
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
      queued_.wait_for(lock, pollInterval);
      continue;
    }
    const std::shared_ptr<Task> task = tasks_.front();
    tasks_.pop_front();
    RunTask(task, lock);
  }
}

void OwnerLoop::ProcessPending(std::chrono::milliseconds maxWait) {
  std::unique_lock lock(mutex_);
  if (tasks_.empty() && maxWait.count() > 0) {
    queued_.wait_for(lock, maxWait);
  }
  std::deque<std::shared_ptr<Task>> batch;
  batch.swap(tasks_);
  for (const auto& task : batch) {
    RunTask(task, lock);
  }
}

void OwnerLoop::Quit() {
  std::lock_guard lock(mutex_);
  quit_ = true;
  queued_.notify_all();
}

}  // namespace qorvane
