/*
 * Keeps one thread that takes calls from a deque guarded by one mutex and runs them in order,
 * outside the lock; Queue starts the thread on demand, and Stop clears the deque, wakes the thread
 * and joins it.
 */
#include "base/SerialWorker.h"

namespace qorvane {

SerialWorker::~SerialWorker() {
  Stop();
}

void SerialWorker::Queue(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    // The thread starts with the first task, and again after Stop joined it; stopping_ is reset
    // first, or the new thread would end at once.
    if (!thread_.joinable()) {
      stopping_ = false;
      thread_ = std::thread([this] { Execute(); });
    }
  }
  wake_.notify_one();
}

void SerialWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_one();
  if (thread_.joinable()) {
    thread_.join();
  }
}

void SerialWorker::Execute() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (stopping_) {
      return;
    }
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    // Unlocked while the task runs so Queue and Stop are not blocked; Stop's join then waits for
    // this task to finish.
    lock.unlock();
    task();
    lock.lock();
  }
}

}  // namespace qorvane
