#pragma once

// One thread of its own that runs tasks one after another, kept for the owner's life so what
// the thread keeps between tasks (open connections) is reused. The thread starts with the
// first task. Its owner calls it from one thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace qorvane {

class SerialWorker {
 public:
  SerialWorker() = default;
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  // Queues the task; its result or its exception comes through the future.
  template <typename Task>
  std::future<std::invoke_result_t<Task&>> Run(Task task) {
    using Result = std::invoke_result_t<Task&>;
    // Shared, so the queue holds it as a copyable call; dropped unrun, it breaks its promise.
    auto packaged = std::make_shared<std::packaged_task<Result()>>(std::move(task));
    std::future<Result> result = packaged->get_future();
    Queue([packaged] { (*packaged)(); });
    return result;
  }
  // Waits for the task running now and drops those still queued (their futures report a
  // broken promise); the thread ends.
  void Stop();

 private:
  void Queue(std::function<void()> task);
  void Execute();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace qorvane
