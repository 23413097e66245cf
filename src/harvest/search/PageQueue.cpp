#include "harvest/search/PageQueue.h"

namespace qorvane::harvest {

void PageQueue::Add(std::vector<PageEntry> entries) {
  {
    std::lock_guard lock(mutex_);
    for (PageEntry& entry : entries) {
      entries_.push_back(std::move(entry));
    }
  }
  wake_.notify_all();
}

bool PageQueue::Take(PageEntry& entry) {
  std::lock_guard lock(mutex_);
  if (entries_.empty()) {
    return false;
  }
  entry = std::move(entries_.front());
  entries_.pop_front();
  return true;
}

void PageQueue::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void PageQueue::WaitForEntry(std::chrono::milliseconds longest, const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, stop, longest, [this] { return !entries_.empty(); });
}

}  // namespace qorvane::harvest
