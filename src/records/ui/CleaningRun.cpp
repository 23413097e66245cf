#include "records/ui/CleaningRun.h"

#include <exception>

namespace qorvane::ui {

CleaningRun::CleaningRun(QObject* parent) : QObject(parent) {
  // The worker's signals reach the window's thread as queued calls; once they arrive the
  // thread is over, so the window may join it without waiting.
  connect(this, &CleaningRun::Finished, this, &CleaningRun::Join, Qt::QueuedConnection);
}

CleaningRun::~CleaningRun() {
  CancelAndWait();
}

void CleaningRun::Start(std::function<void(records::CleaningProgress&)> work) {
  Join();
  cancel_ = false;
  worker_ = std::thread([this, work = std::move(work)] {
    QString error;
    try {
      work(*this);
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    }
    emit Finished(error);
  });
}

void CleaningRun::CancelAndWait() {
  cancel_ = true;
  Join();
}

void CleaningRun::Join() {
  if (worker_.joinable()) {
    worker_.join();
  }
}

void CleaningRun::Report(const std::string& text, std::int64_t done, std::int64_t total) {
  emit Progressed(QString::fromStdString(text), done, total);
}

}  // namespace qorvane::ui
