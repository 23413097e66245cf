#pragma once

// The owner thread of the desktop program: steps of search workers run on the thread of
// the window's event loop, queued to a context object living there.

#include <QObject>

#include "base/OwnerThread.h"

namespace qorvane::ui {

class QtOwnerThread : public OwnerThread {
 public:
  // The context's thread is the owner thread. The context outlives every worker: the
  // window stops and joins its searches before it goes.
  explicit QtOwnerThread(QObject* context);

  void Post(std::function<void()> step) override;
  bool IsOwnerThread() const override;

 private:
  QObject* const context_;
};

}  // namespace qorvane::ui
