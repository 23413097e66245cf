#include "engines/ui/OffThreadJob.h"

#include <utility>

namespace qorvane::ui {

OffThreadJob::OffThreadJob(QObject* parent) : QObject(parent) {}

OffThreadJob::~OffThreadJob() {
  ++current_;
  stop_ = true;
  Join();
}

void OffThreadJob::Start(Work work) {
  Cancel();
  stop_ = false;
  const quint64 job = ++current_;
  worker_ = std::thread([this, job, work = std::move(work)] {
    Apply apply = work(&stop_);
    QMetaObject::invokeMethod(
        this, [this, job, apply = std::move(apply)] { TakeResult(job, apply); },
        Qt::QueuedConnection);
  });
  SetRunning(true);
}

void OffThreadJob::Cancel() {
  // A result already on its way belongs to a job no longer awaited.
  ++current_;
  stop_ = true;
  Join();
  SetRunning(false);
}

void OffThreadJob::TakeResult(quint64 job, const Apply& apply) {
  if (job != current_) {
    return;
  }
  // The worker has posted its last call, so its thread is ending.
  Join();
  SetRunning(false);
  if (apply) {
    apply();
  }
  emit Finished();
}

void OffThreadJob::Join() {
  if (worker_.joinable()) {
    worker_.join();
  }
}

void OffThreadJob::SetRunning(bool running) {
  if (running_ != running) {
    running_ = running;
    emit RunningChanged(running);
  }
}

}  // namespace qorvane::ui
