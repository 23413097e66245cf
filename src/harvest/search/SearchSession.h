#pragma once

// The state of one running search and its threads: the coordinator (SearchCoordinator) hands
// engines to crawler slots (ListPageCrawler), the crawlers hand company pages to the
// extractors (CompanyPageExtractor) through the page queue, and the extractors add records to the
// result buffer. Everything the window sees (engine rows, result rows, status texts) is
// changed on the owner thread only; workers reach it through owner-thread steps and drop
// their results once the search has been told to stop.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/OwnerThread.h"
#include "harvest/address/UrlComposition.h"
#include "harvest/search/EngineJob.h"
#include "harvest/search/PageEntry.h"
#include "harvest/search/PageQueue.h"
#include "harvest/search/ResultBuffer.h"
#include "harvest/search/SearchObserver.h"
#include "harvest/search/SearchSettings.h"
#include "harvest/search/VisitedAddresses.h"
#include "harvest/template/PatternCache.h"
#include "store/EngineList.h"
#include "store/Stores.h"

namespace qorvane::harvest {

class ListPageCrawler;
class CompanyPageExtractor;
class SearchCoordinator;

// What a search uses and does not own; all of it outlives the search.
struct SearchContext {
  OwnerThread& owner;
  const store::Stores& stores;
  ResultBuffer& results;
  SearchObserver& observer;
  const Clock& clock;
  const std::atomic<bool>& debugMode;
};

enum class SearchMode { EngineList = 0, Keyword = 1 };

class SearchSession {
 public:
  SearchSession(const SearchContext& context, store::EngineList& engines, SearchSettings settings,
                SearchKeys keys, SearchMode mode);
  // Tells every thread to stop and waits for them; their late results are dropped.
  ~SearchSession();
  SearchSession(const SearchSession&) = delete;
  SearchSession& operator=(const SearchSession&) = delete;

  // Owner thread: the number of crawler slots this search can use (0: nothing to search).
  int CrawlerSlotCount() const;
  // Owner thread: creates the slots and starts the extractors and the coordinator.
  void Begin(int crawlerCount);
  // Owner thread: the stop command. Returns at once; the threads end on their own.
  void Stop();
  bool IsStopped() const { return stop_.load(); }
  // Owner thread: the engine list was rebuilt; rows are no longer touched.
  void MarkEngineListChanged() { engineListChanged_ = true; }

  int FoundCount() const { return foundCount_.load(); }
  SearchMode Mode() const { return mode_; }

  // --- For the threads of the search ---
  const SearchSettings& Settings() const { return settings_; }
  const SearchContext& Context() const { return context_; }
  const std::atomic<bool>& StopFlag() const { return stop_; }
  // Runs the step on the owner thread; false when the search stopped before it ran.
  bool OwnerStep(const std::function<void()>& step);
  // Sleeps up to the duration; returns early (false) when the search stops.
  bool SleepUnlessStopped(std::chrono::milliseconds duration);
  // The rate pause taken before a list page and before a queue entry.
  void RatePause();
  bool Debugging() const { return context_.debugMode.load(); }
  // Owner thread: a trace line of debug mode.
  void LogOnOwner(const std::string& line);
  // The search's time-out, proxy, cookie file and stop flag, for every fetch.
  const FetchOptions& Fetching() const { return fetching_; }
  // The links handed out in this search.
  VisitedAddresses& Visited() { return visited_; }
  // Owner thread: appends entries to the page queue and wakes the extractors.
  void AddPageUrls(std::vector<PageEntry> entries);
  // Extractors: waits until the queue may hold an entry or the search stops.
  void WaitForQueuedPage();
  // Owner thread: removes the first entry of the page queue.
  bool TakeQueuedPage(PageEntry& entry);
  // Owner thread: changes an engine row (ignored once the list was rebuilt).
  void UpdateEngineRow(int position, const std::function<void(store::EngineRow&)>& change);
  // Owner thread: an engine's search state changed (ignored once the list was rebuilt).
  void SetEngineState(int position, EngineSearchState state, int patternIndex);
  // Owner thread: an engine finished a list page; pageCount is what it knows now.
  void ListPageDone(int position, int page, int pageCount, int patternIndex);
  // Owner thread: adds the records of an analysed page.
  void AddRecords(const PageEntry& entry, const Company& company, int count);
  // Owner thread: a crawler finished its engine.
  void CrawlerFinished(int slot, int position);
  // Crawlers: waits while held for an automatic save.
  bool IsHeld() const { return held_.load(); }
  // The coordinator sleeps until the next round is due or something asks for one.
  void WaitForNextRound(std::chrono::milliseconds interval);
  void WakeCoordinator();

  // Owner thread, for the coordinator.
  void DispatchRound();
  bool AutoSaveDue() const;
  void SaveAndClearResults();
  void SetCrawlersHeld(bool held);

 private:
  int CountPendingEngines() const;
  void End(SearchEndReason reason);
  int GetNextEngine(int after) const;
  bool HasFreeSlot() const;
  void Dispatch(int slot, int position);
  void SaveSearchResults();
  bool RowUsable(int position) const;
  void NotifyAll();

  SearchContext context_;
  store::EngineList& engines_;
  const SearchSettings settings_;
  const SearchKeys keys_;
  const SearchMode mode_;
  PatternCache patterns_;

  std::atomic<bool> stop_{false};
  FetchOptions fetching_;
  std::atomic<bool> held_{false};
  std::atomic<int> foundCount_{0};
  std::chrono::system_clock::time_point searchStart_;

  // Owner-thread state.
  bool engineListChanged_ = false;
  int fsIndex_ = -1;
  int highestPosition_ = -1;
  std::vector<bool> slotFree_;
  std::set<int> positionsInWork_;  // engines a live crawler is searching
  std::set<int> failedPositions_;  // engines that could not be handed out in this search
  PageQueue pageQueue_;
  VisitedAddresses visited_;

  std::mutex wakeMutex_;
  std::condition_variable stopWake_;   // sleepers
  std::condition_variable roundWake_;  // the coordinator
  bool roundDue_ = false;

  std::vector<std::unique_ptr<ListPageCrawler>> crawlers_;  // every crawler of the search
  std::vector<std::unique_ptr<CompanyPageExtractor>> extractors_;
  std::unique_ptr<SearchCoordinator> coordinator_;
};

}  // namespace qorvane::harvest
