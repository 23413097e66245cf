#pragma once

// The company pages waiting for an extractor. Crawlers add (through the owner thread, which
// also logs their trace) and extractors take on their own threads under the queue's lock, so
// taking a page costs no hand-off to the owner thread.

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
  void Add(std::vector<PageEntry> entries);
  // Takes the first entry; false when the queue is empty.
  bool Take(PageEntry& entry);
  void Clear();

  // Waits until an entry is queued, the search stops or the time is up.
  void WaitForEntry(std::chrono::milliseconds longest, const std::stop_token& stop);

 private:
  std::deque<PageEntry> entries_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
};

}  // namespace qorvane::harvest
