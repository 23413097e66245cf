#pragma once

// Steps that must run on the owner thread (the one that owns the windows, lists, stores and
// the page queue) while a worker thread waits. The desktop program provides it through Qt's
// event loop, the headless programs and the tests through OwnerLoop.

#include <atomic>
#include <functional>

namespace qorvane {

class OwnerThread {
 public:
  virtual ~OwnerThread() = default;

  // Runs the step on the owner thread and waits until it has run. Returns false, without
  // running it, when cancel becomes true before the step has started; once started, the step
  // always runs to its end before this returns. Called on the owner thread itself, the step
  // runs at once.
  bool RunAndWait(const std::function<void()>& step, const std::atomic<bool>& cancel);

  // Queues the step to run on the owner thread later; returns at once.
  virtual void Post(std::function<void()> step) = 0;

  virtual bool IsOwnerThread() const = 0;
};

}  // namespace qorvane
