/*
 * Runs steps on the thread that owns a Qt context object: directly when already on it, otherwise
 * as queued calls on that object's event loop, where RunAndWait blocks on the task's WaitUntilRun.
 */
#include "app/ui/QtOwnerThread.h"

#include <QThread>
#include <memory>

#include "base/OwnerTask.h"

namespace qorvane::ui {

QtOwnerThread::QtOwnerThread(QObject* context) : context_(context) {}

bool QtOwnerThread::IsOwnerThread() const {
  return QThread::currentThread() == context_->thread();
}

bool QtOwnerThread::RunAndWait(const std::function<void()>& step, const std::atomic<bool>& cancel) {
  // Queuing and then waiting here would block the very event loop that has to run the step.
  if (IsOwnerThread()) {
    if (cancel.load()) {
      return false;
    }
    step();
    return true;
  }
  auto task = std::make_shared<OwnerTask>(step, cancel);
  QMetaObject::invokeMethod(
      context_, [task] { task->Run(); }, Qt::QueuedConnection);
  return task->WaitUntilRun();
}

void QtOwnerThread::Post(std::function<void()> step) {
  QMetaObject::invokeMethod(context_, std::move(step), Qt::QueuedConnection);
}

}  // namespace qorvane::ui
