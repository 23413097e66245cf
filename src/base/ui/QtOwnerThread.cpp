/*
 * Ties the owner thread to a context object's thread: IsOwnerThread compares the current thread
 * with it, and Post queues the step to that object's event loop.
 */
#include "base/ui/QtOwnerThread.h"

#include <QThread>

namespace qorvane::ui {

QtOwnerThread::QtOwnerThread(QObject* context) : context_(context) {}

bool QtOwnerThread::IsOwnerThread() const {
  return QThread::currentThread() == context_->thread();
}

void QtOwnerThread::Post(std::function<void()> step) {
  // A queued connection runs the step later on the context's thread, even when Post is called from
  // there.
  QMetaObject::invokeMethod(context_, std::move(step), Qt::QueuedConnection);
}

}  // namespace qorvane::ui
