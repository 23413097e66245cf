#pragma once

// The company pages waiting for an extractor. Crawlers add and extractors take on their own
// threads under the queue's lock, so taking a page costs no hand-off to the owner thread. A
// page is taken only together with its host's permit, so a host that takes no request now
// holds back its own pages and no extractor. A failed page comes back to wait for its retry,
// ahead of pages not tried yet.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <stop_token>
#include <vector>

#include "harvest/search/HostGate.h"
#include "harvest/search/PageEntry.h"

namespace qorvane::harvest {

class PageQueue {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  explicit PageQueue(HostGate& hosts);

  void Add(std::vector<PageEntry> entries);
  // A failed page, to be taken again from its notBefore on.
  void Retry(PageEntry entry);

  struct Taken {
    bool taken = false;
    HostGate::Permit permit;  // when taken: the host's permit for the page's requests
    // When not taken: when a page may be due (max: when something changes), and the queue's
    // state seen, for WaitForChange.
    TimePoint wakeAt = TimePoint::max();
    std::uint64_t seen = 0;
  };
  // Takes the first page that is due and whose host takes a request now.
  Taken Take(PageEntry& entry, TimePoint now);
  void Clear();

  // Something may have become takeable: a host gave back a permit.
  void Wake();
  // Waits until the queue changed since `seen` (a page added, a permit given back), the search
  // stops or the time is up.
  void WaitForChange(std::uint64_t seen, std::chrono::milliseconds longest,
                     const std::stop_token& stop);

 private:
  bool TakeFrom(std::deque<PageEntry>& pages, PageEntry& entry, TimePoint now, Taken& result);

  HostGate& hosts_;
  std::deque<PageEntry> retries_;
  std::deque<PageEntry> entries_;
  std::uint64_t changes_ = 0;
  std::mutex mutex_;
  std::condition_variable_any wake_;
};

}  // namespace qorvane::harvest
