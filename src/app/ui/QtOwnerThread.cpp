#include "app/ui/QtOwnerThread.h"

#include <QThread>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace qorvane::ui {
namespace {

// How often a waiting worker looks at its cancel flag.
constexpr auto kCancelPoll = std::chrono::milliseconds(20);

// One step a worker waits for; shared between the worker and the queued call.
struct Task {
  std::function<void()> step;
  const std::atomic<bool>* cancel = nullptr;
  std::mutex mutex;
  std::condition_variable finished;
  bool started = false;
  bool done = false;
  bool cancelled = false;
};

void RunTask(const std::shared_ptr<Task>& task) {
  {
    std::lock_guard lock(task->mutex);
    // A step whose caller was cancelled is never started, even if the caller has not yet
    // noticed the cancel itself.
    if (task->cancelled || task->cancel->load()) {
      task->cancelled = true;
      task->finished.notify_all();
      return;
    }
    task->started = true;
  }
  struct MarkDone {
    Task& task;
    ~MarkDone() {
      std::lock_guard lock(task.mutex);
      task.done = true;
      task.finished.notify_all();
    }
  } markDone{*task};
  // An error escaping the step still releases the worker; the application logs it.
  task->step();
}

}  // namespace

QtOwnerThread::QtOwnerThread(QObject* context) : context_(context) {}

bool QtOwnerThread::IsOwnerThread() const {
  return QThread::currentThread() == context_->thread();
}

bool QtOwnerThread::RunAndWait(const std::function<void()>& step, const std::atomic<bool>& cancel) {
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
  QMetaObject::invokeMethod(
      context_, [task] { RunTask(task); }, Qt::QueuedConnection);
  std::unique_lock lock(task->mutex);
  while (!task->done) {
    if (task->cancelled || (!task->started && cancel.load())) {
      task->cancelled = true;
      return false;
    }
    task->finished.wait_for(lock, kCancelPoll);
  }
  return true;
}

void QtOwnerThread::Post(std::function<void()> step) {
  QMetaObject::invokeMethod(context_, std::move(step), Qt::QueuedConnection);
}

}  // namespace qorvane::ui
