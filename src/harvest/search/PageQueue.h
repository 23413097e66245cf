#pragma once

// The company pages waiting for an extractor. The entries belong to the owner thread (added
// and taken in owner-thread steps); the count of queued entries and the wake-up let the
// extractors wait for work on their own threads.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <vector>

#include "harvest/search/PageEntry.h"

namespace qorvane::harvest {

class PageQueue {
 public:
  // Owner thread.
  void Add(std::vector<PageEntry> entries);
  bool Take(PageEntry& entry);
  void Clear();

  // Extractors: waits until an entry may be queued, the search stops or the time is up.
  void WaitForEntry(std::chrono::milliseconds longest, const std::stop_token& stop);

 private:
  void Wake();

  std::deque<PageEntry> entries_;
  std::atomic<int> queued_{0};  // entries added and not yet taken
  std::mutex mutex_;
  std::condition_variable_any wake_;
};

}  // namespace qorvane::harvest
