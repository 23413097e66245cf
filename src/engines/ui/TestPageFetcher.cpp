#include "engines/ui/TestPageFetcher.h"

namespace qorvane::ui {

TestPageFetcher::TestPageFetcher(QObject* parent) : QObject(parent) {}

TestPageFetcher::~TestPageFetcher() {
  Cancel();
}

void TestPageFetcher::Fetch(const std::string& address, engines::TestFetchMethod method, bool utf8,
                            harvest::FetchOptions options) {
  Cancel();
  stop_ = false;
  const quint64 fetch = ++current_;
  options.stop = &stop_;
  worker_ = std::thread([this, fetch, address, method, utf8, options = std::move(options)] {
    const QString page =
        QString::fromStdString(engines::FetchTestPage(address, method, utf8, options));
    QMetaObject::invokeMethod(
        this, [this, fetch, page] { TakeWorkerResult(fetch, page); }, Qt::QueuedConnection);
  });
}

void TestPageFetcher::Cancel() {
  // A page already on its way belongs to a fetch no longer awaited.
  ++current_;
  stop_ = true;
  Join();
}

void TestPageFetcher::TakeWorkerResult(quint64 fetch, const QString& page) {
  if (fetch != current_) {
    return;
  }
  // The worker has posted its last call, so its thread is ending.
  Join();
  emit PageArrived(page);
}

void TestPageFetcher::Join() {
  if (worker_.joinable()) {
    worker_.join();
  }
}

}  // namespace qorvane::ui
