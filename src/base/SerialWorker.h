#pragma once

// One thread of its own that runs tasks one after another, kept for the owner's life so what
// the thread keeps between tasks (open connections) is reused. The thread starts with the
// first task. Its owner calls it from one thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

namespace qorvane {

class SerialWorker {
 public:
  SerialWorker() = default;
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  // Queues the task; its text or its exception comes through the future.
  std::future<std::string> Run(std::function<std::string()> task);
  // Waits for the task running now and drops those still queued (their futures report a
  // broken promise); the thread ends.
  void Stop();

 private:
  void Execute();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<std::string()>> tasks_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace qorvane
