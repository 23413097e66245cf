/*
 * Keeps the list pages in a deque in the order they were handed out, each with counts of company
 * pages still queued and still unprocessed, all under one mutex. Extractors call Taken and
 * Processed, which notify the crawler when a count reaches zero. The crawler waits in WaitFor,
 * reports finished pages from the front through TakeCompletedPages and asks ReadyToAdvance before
 * beginning another page.
 */
#include "harvest/search/CrawlerProgress.h"

#include <algorithm>

namespace qorvane::harvest {

void CrawlerProgress::Handed(int page, int count) {
  std::lock_guard lock(mutex_);
  // Both counts start at count; a page handed with zero pages is done at once.
  pages_.push_back({page, count, count});
}

void CrawlerProgress::Taken(int page) {
  std::lock_guard lock(mutex_);
  // A page that is not found, for example one already taken off as completed, is ignored; a count
  // can drop below zero, hence the <= test.
  if (ListPage* found = Find(page); found != nullptr && --found->waiting <= 0) {
    wake_.notify_all();
  }
}

void CrawlerProgress::Processed(int page) {
  std::lock_guard lock(mutex_);
  if (ListPage* found = Find(page); found != nullptr && --found->pending <= 0) {
    wake_.notify_all();
  }
}

int CrawlerProgress::PagesInWork() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(pages_.size());
}

void CrawlerProgress::FetchAheadBegun() {
  std::lock_guard lock(mutex_);
  fetchingAhead_ = true;
}

void CrawlerProgress::FetchAheadEnded() {
  std::lock_guard lock(mutex_);
  fetchingAhead_ = false;
  wake_.notify_all();
}

std::optional<int> CrawlerProgress::TakeCompletedPages() {
  std::lock_guard lock(mutex_);
  std::optional<int> last;
  // Only the front is taken off. With page 3 still pending 1 and page 4 at pending 0, nothing is
  // returned; once page 3 is done, 4 is returned.
  while (!pages_.empty() && pages_.front().pending <= 0) {
    last = pages_.front().page;
    pages_.pop_front();
  }
  return last;
}

bool CrawlerProgress::ReadyToAdvance(bool pageToBegin) const {
  std::lock_guard lock(mutex_);
  return ReadyToAdvanceLocked(pageToBegin);
}

void CrawlerProgress::Wake() {
  std::lock_guard lock(mutex_);
  wake_.notify_all();
}

void CrawlerProgress::WaitFor(std::chrono::milliseconds longest, const std::stop_token& stop,
                              const std::atomic<bool>& held, bool pageToBegin) {
  std::unique_lock lock(mutex_);
  // Returns on stop, wake-up or time-out; the predicate is checked again under the lock each time.
  wake_.wait_for(lock, stop, longest,
                 [&] { return !held.load() && CrawlerDueLocked(pageToBegin); });
}

bool CrawlerProgress::CrawlerDueLocked(bool pageToBegin) const {
  return (!pages_.empty() && pages_.front().pending <= 0) || ReadyToAdvanceLocked(pageToBegin);
}

bool CrawlerProgress::ReadyToAdvanceLocked(bool pageToBegin) const {
  if (!pageToBegin) {
    return pages_.empty();
  }
  // With one page in work, none of its company pages queued and no fetch ahead, this gives true;
  // with two pages in work it gives false.
  return static_cast<int>(pages_.size()) < kListPagesInWork &&
         (pages_.empty() || pages_.back().waiting <= 0) && !fetchingAhead_;
}

CrawlerProgress::ListPage* CrawlerProgress::Find(int page) {
  const auto found = std::find_if(pages_.begin(), pages_.end(),
                                  [page](const ListPage& entry) { return entry.page == page; });
  // The pointer is valid only while the lock is held and the element is not erased.
  return found == pages_.end() ? nullptr : &*found;
}

}  // namespace qorvane::harvest
