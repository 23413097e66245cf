#pragma once

// The state of one running search and its threads: the coordinator (SearchCoordinator) hands
// engines to crawler slots (ListPageCrawler), the crawlers hand company pages to the
// extractors (CompanyPageExtractor) through the page queue, and the extractors add records to the
// result buffer. Everything the window sees (engine rows, result rows, status texts) is
// changed on the owner thread only; workers reach it through owner-thread steps and drop
// their results once the search has been told to stop. Each worker sees only its own narrow
// part of the session (CrawlerReports, RecordSink, CoordinatorTasks) and the WorkerContext.

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/OwnerThread.h"
#include "harvest/address/UrlComposition.h"
#include "harvest/search/CoordinatorTasks.h"
#include "harvest/search/CrawlerReports.h"
#include "harvest/search/FailureReports.h"
#include "harvest/search/ListPageCrawler.h"
#include "harvest/search/PageEntry.h"
#include "harvest/search/PageQueue.h"
#include "harvest/search/RecordSink.h"
#include "harvest/search/ResultBuffer.h"
#include "harvest/search/SearchMode.h"
#include "harvest/search/SearchObserver.h"
#include "harvest/search/SearchSettings.h"
#include "harvest/search/VisitedAddresses.h"
#include "harvest/search/WorkerContext.h"
#include "harvest/template/PatternCache.h"
#include "store/EngineList.h"
#include "store/Stores.h"

namespace qorvane::harvest {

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

class SearchSession : private CrawlerReports,
                      private RecordSink,
                      private FailureReports,
                      private CoordinatorTasks {
 public:
  SearchSession(const SearchContext& context, store::EngineList& engines, SearchSettings settings,
                SearchKeys keys, SearchMode mode);
  // Tells every thread to stop and waits for them; their late results are dropped.
  ~SearchSession() override;
  SearchSession(const SearchSession&) = delete;
  SearchSession& operator=(const SearchSession&) = delete;

  // Owner thread: the number of crawler slots this search can use (0: nothing to search).
  int CrawlerSlotCount() const;
  // Owner thread: creates the slots and starts the extractors and the coordinator.
  void Begin(int crawlerCount);
  // Owner thread: the stop command. Returns at once; the threads end on their own.
  void Stop();
  bool IsStopped() const { return workers_.IsStopped(); }
  // Owner thread: the engine list was rebuilt; rows are no longer touched.
  void MarkEngineListChanged() { engineListChanged_ = true; }

  int FoundCount() const { return workers_.FoundCount(); }
  // Pages that failed for good in this search.
  int FailedPageCount() const { return failedPages_; }

 private:
  // Crawlers, on the owner thread.
  void ListPageCompleted(int position, int page) override;
  void PatternBegun(int position, int patternIndex) override;
  void ListPageDone(int position, int page, int pageCount, int patternIndex) override;
  void CrawlerFinished(int slot, int position) override;
  void CrawlerGaveUp(int slot, int position, const std::string& address,
                     const std::string& failure) override;
  // Extractors, on the owner thread.
  void AddRecords(const PageEntry& entry, const Company& company, int count) override;
  // Crawlers and extractors, on the owner thread.
  void PageFailed(int engineId, FailedPageRole role, const std::string& address,
                  const PageFailure& failure, int tries) override;
  void PageRecovered(int engineId, const std::string& address) override;
  // The coordinator.
  void DispatchRound() override;
  bool AutoSaveDue() const override;
  void SaveAndClearResults() override;
  std::chrono::milliseconds UnstoredRowsDueIn() const override;
  void StoreUnstoredRows() override;
  void HoldCrawlers(bool held) override;

  int CountPendingEngines() const;
  void End(SearchEndReason reason);
  int GetNextEngine(int after) const;
  bool HasFreeSlot() const;
  void Dispatch(int slot, int position);
  // Saves the rows and the engines' progress; reportStages shows the save in the window.
  // False when the rows could not be stored.
  bool SaveSearchResults(bool reportStages);
  void ReportSave(const SaveOutcome& outcome, bool reportedStages);
  bool RowUsable(int position) const;
  void FreeSlot(int slot, int position);
  // Counts the pages in a row of an engine on which no field had a value.
  void NoteBlankPage(int position, const Company& company);
  // Reads the pages earlier searches listed as failed: the workers forget one fetched now, and
  // a search of failed pages fetches them.
  void LoadPagesFailedBefore();
  bool IsPending(int position) const;
  // Owner thread: changes an engine row (ignored once the list was rebuilt).
  void UpdateEngineRow(int position, const std::function<void(store::EngineRow&)>& change);
  // Owner thread: an engine's search state changed (ignored once the list was rebuilt).
  void SetEngineState(int position, EngineSearchState state, int patternIndex);

  SearchContext context_;
  store::EngineList& engines_;
  const SearchSettings settings_;
  const SearchKeys keys_;
  const SearchMode mode_;
  PatternCache patterns_;
  WorkerContext workers_;

  std::atomic<bool> held_{false};
  std::chrono::system_clock::time_point searchStart_;

  // Owner-thread state.
  bool engineListChanged_ = false;
  int fsIndex_ = -1;
  int highestPosition_ = -1;
  std::vector<bool> slotFree_;
  std::set<int> positionsInWork_;  // engines a live crawler is searching
  // Engines not to be handed out again in this search: they could not be, their site did not
  // answer, or (fetching failed pages again) they are done.
  std::set<int> settledPositions_;
  std::map<int, std::vector<RetryPage>> retryPages_;  // engine id -> its failed pages
  int failedPages_ = 0;
  std::map<int, int> blankPagesInRow_;  // engine position -> pages without any value
  // When the oldest row not stored yet arrived, or when the last failed save gave up.
  std::chrono::steady_clock::time_point unstoredSince_;
  bool saveFailing_ = false;  // the last save could not store its rows
  PageQueue pageQueue_;
  VisitedAddresses visited_;

  std::vector<std::unique_ptr<ListPageCrawler>> crawlers_;  // every crawler of the search
  std::vector<std::unique_ptr<CompanyPageExtractor>> extractors_;
  std::unique_ptr<SearchCoordinator> coordinator_;
};

}  // namespace qorvane::harvest
