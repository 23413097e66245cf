#include "harvest/search/PageQueue.h"

namespace qorvane::harvest {

void PageQueue::Add(std::vector<PageEntry> entries) {
  const int count = static_cast<int>(entries.size());
  for (PageEntry& entry : entries) {
    entries_.push_back(std::move(entry));
  }
  queued_ += count;
  Wake();
}

bool PageQueue::Take(PageEntry& entry) {
  if (entries_.empty()) {
    return false;
  }
  entry = std::move(entries_.front());
  entries_.pop_front();
  --queued_;
  return true;
}

void PageQueue::Clear() {
  entries_.clear();
  queued_ = 0;
}

void PageQueue::WaitForEntry(std::chrono::milliseconds longest, const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, stop, longest, [this] { return queued_.load() > 0; });
}

void PageQueue::Wake() {
  std::lock_guard lock(mutex_);
  wake_.notify_all();
}

}  // namespace qorvane::harvest
