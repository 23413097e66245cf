#pragma once

// How many company pages a crawler handed out are still being processed, and the wake-up
// of the crawler waiting for them. Every entry of the page queue holds it, so an extractor
// can report a page done however long the entry waited.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>

namespace qorvane::harvest {

class CrawlerProgress {
 public:
  void Handed(int count) { pending_.fetch_add(count); }
  // Pages handed out that never reached the queue (the search stopped first).
  void Withdrawn(int count) { pending_.fetch_sub(count); }
  // An extractor finished one page; the last one wakes the crawler.
  void Processed();
  int Pending() const { return pending_.load(); }

  // Wakes the crawler to look at its conditions again (hold released).
  void Wake();
  // Waits until ready() holds, something wakes the crawler, the search stops or the time is up.
  void WaitFor(std::chrono::milliseconds longest, const std::stop_token& stop,
               const std::function<bool()>& ready);

 private:
  std::atomic<int> pending_{0};
  std::mutex mutex_;
  std::condition_variable_any wake_;
};

}  // namespace qorvane::harvest
