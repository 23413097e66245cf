#include "harvest/search/CrawlerProgress.h"

namespace qorvane::harvest {

void CrawlerProgress::Processed() {
  if (pending_.fetch_sub(1) <= 1) {
    Wake();
  }
}

void CrawlerProgress::Wake() {
  std::lock_guard lock(mutex_);
  wake_.notify_all();
}

void CrawlerProgress::WaitFor(std::chrono::milliseconds longest, const std::stop_token& stop,
                              const std::function<bool()>& ready) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, stop, longest, ready);
}

}  // namespace qorvane::harvest
