#pragma once

// The company pages a crawler handed out, per list page: how many still wait in the page
// queue and how many are not yet processed, and the wake-up of the crawler waiting on them.
// Every entry of the page queue holds it, so an extractor can report a page however long the
// entry waited.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>

namespace qorvane::harvest {

class CrawlerProgress {
 public:
  // The company pages of list page `page` go into the queue; list pages are handed out in
  // the order they are begun.
  void Handed(int page, int count);
  // An extractor took a page of `page` from the queue; taking the last one wakes the crawler,
  // whose next list page keeps the extractors busy.
  void Taken(int page);
  // An extractor finished a page of `page`; finishing its last one wakes the crawler.
  void Processed(int page);

  // List pages handed out and not yet reported done.
  int PagesInWork() const;
  // The next list page is being fetched ahead; until it has come, the crawler waits for it
  // without blocking, so it can still report list pages done.
  void FetchAheadBegun();
  void FetchAheadEnded();
  // Forgets the list pages at the front whose company pages are all processed; the last of
  // them, or nullopt when the front page is still in work.
  std::optional<int> TakeCompletedPages();

  // Whether the crawler may move on: when it has a list page left to begin, begin it (fewer
  // list pages than the limit in work, none of the newest one's company pages left in the
  // queue, no fetch ahead under way), or, when it has none, go on once every page is done.
  // A list page done is no reason to move on: the crawler reports it first (WaitFor wakes
  // for it) and asks again.
  bool ReadyToAdvance(bool pageToBegin) const;

  // Wakes the crawler to look at its conditions again (hold released).
  void Wake();
  // Waits until the crawler is due and not held, something wakes it, the search stops or
  // the time is up.
  void WaitFor(std::chrono::milliseconds longest, const std::stop_token& stop,
               const std::atomic<bool>& held, bool pageToBegin);

 private:
  struct ListPage {
    int page = 0;
    int waiting = 0;  // in the queue
    int pending = 0;  // not processed
  };
  // Two list pages in work (the one at the front not done) are enough to keep the extractors
  // busy across a list page's end, and keep the resume point (the last list page done) close
  // behind even when one company page hangs.
  static constexpr int kListPagesInWork = 2;

  ListPage* Find(int page);
  // Ready to advance, or a list page done to report.
  bool CrawlerDueLocked(bool pageToBegin) const;
  bool ReadyToAdvanceLocked(bool pageToBegin) const;

  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<ListPage> pages_;
  bool fetchingAhead_ = false;
};

}  // namespace qorvane::harvest
