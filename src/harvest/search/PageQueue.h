#pragma once

// The company pages waiting for an extractor. The entries belong to the owner thread (added
// and taken in owner-thread steps); the count of queued entries and the wake-up let the
// extractors wait for work on their own threads.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "harvest/search/PageEntry.h"

namespace qorvane::harvest {

class PageQueue {
 public:
  // Owner thread.
  void Add(std::vector<PageEntry> entries);
  bool Take(PageEntry& entry);
  void Clear();

  // Extractors: waits until an entry may be queued, Wake is called or the time is up.
  void WaitForEntry(std::chrono::milliseconds longest, const std::atomic<bool>& stop);
  void Wake();

 private:
  std::deque<PageEntry> entries_;
  std::atomic<int> queued_{0};  // entries added and not yet taken
  std::mutex mutex_;
  std::condition_variable wake_;
};

}  // namespace qorvane::harvest
