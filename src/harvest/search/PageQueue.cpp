/*
 * Keeps two deques under one mutex, with retried pages ahead of new ones. The changes_ counter
 * goes up on every add, retry, clear and wake, so WaitForChange sleeps only until something a take
 * could use has changed.
 */
#include "harvest/search/PageQueue.h"

#include <iterator>
#include <string>
#include <unordered_set>

namespace qorvane::harvest {

PageQueue::PageQueue(HostGate& hosts) : hosts_(hosts) {}

void PageQueue::Add(std::vector<PageEntry> entries) {
  {
    std::lock_guard lock(mutex_);
    for (PageEntry& entry : entries) {
      entries_.push_back(std::move(entry));
    }
    ++changes_;
  }
  wake_.notify_all();
}

void PageQueue::Retry(PageEntry entry) {
  {
    std::lock_guard lock(mutex_);
    retries_.push_back(std::move(entry));
    ++changes_;
  }
  wake_.notify_all();
}

// Retries are looked at before new entries. The value seen is read under the same lock, so any
// change made after this call wakes the caller's WaitForChange.
PageQueue::Taken PageQueue::Take(PageEntry& entry, TimePoint now) {
  std::lock_guard lock(mutex_);
  Taken result;
  if (!TakeFrom(retries_, entry, now, result)) {
    TakeFrom(entries_, entry, now, result);
  }
  result.seen = changes_;
  return result;
}

bool PageQueue::TakeFrom(std::deque<PageEntry>& pages, PageEntry& entry, TimePoint now,
                         Taken& result) {
  // A host that refused once refuses its other pages of this look too.
  std::unordered_set<std::string> refused;
  for (auto page = pages.begin(); page != pages.end(); ++page) {
    // A page that is not yet due only pulls wakeAt earlier. For example, a notBefore of now + 2 s
    // sets wakeAt to that time unless an earlier one was already found.
    if (page->notBefore > now) {
      result.wakeAt = std::min(result.wakeAt, page->notBefore);
      continue;
    }
    if (refused.contains(page->host)) {
      continue;
    }
    if (auto permit = hosts_.TryAcquire(page->host, result.wakeAt)) {
      result.taken = true;
      result.permit = std::move(*permit);
      entry = std::move(*page);
      pages.erase(page);
      return true;
    }
    refused.insert(page->host);
  }
  return false;
}

void PageQueue::Clear() {
  std::lock_guard lock(mutex_);
  retries_.clear();
  entries_.clear();
  ++changes_;
}

void PageQueue::Wake() {
  {
    std::lock_guard lock(mutex_);
    ++changes_;
  }
  wake_.notify_all();
}

void PageQueue::WaitForChange(std::uint64_t seen, std::chrono::milliseconds longest,
                              const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  // The predicate returns at once if a change came before the wait began. The stop token ends the
  // wait as soon as the search stops.
  wake_.wait_for(lock, stop, longest, [&] { return changes_ != seen; });
}

}  // namespace qorvane::harvest
