/*
 * One search runs here, driven from the owner thread: Begin starts the extractor threads and the
 * coordinator, DispatchRound hands pending engines to free crawler slots, and crawlers, extractors
 * and the coordinator come back through the callbacks below to update the engine list, the result
 * list and the observer. End stops the workers once, pauses engines still searching, makes a final
 * save and reports; the destructor joins every thread. Engine positions index the engine list and
 * are left alone once it was rebuilt during the search.
 */
#include "harvest/search/SearchSession.h"

#include <algorithm>

#include "base/Strings.h"
#include "harvest/address/RegionCode.h"
#include "harvest/fetch/CurlRuntime.h"
#include "harvest/search/CompanyPageExtractor.h"
#include "harvest/search/ListPageCrawler.h"
#include "harvest/search/SearchCoordinator.h"
#include "store/EngineCatalogue.h"
#include "store/FailedPages.h"

namespace qorvane::harvest {
namespace {

constexpr int kAfterSearchCountdown = 20;
// Rows are stored at the latest this long after the first of them arrived, or as soon as
// this many wait, so a crash loses little of what was harvested.
constexpr auto kStoreRowsAfter = std::chrono::milliseconds(200);
constexpr std::size_t kStoreRowsAtCount = 100;
// Company pages in a row without any value after which the user hears of it: a site that
// suddenly serves a block page or a captcha.
constexpr int kBlankPagesToTell = 20;

// LoggingIn and Searching are stored alike; the return after the switch covers values outside the
// enum.
int StoredState(EngineSearchState state) {
  switch (state) {
    case EngineSearchState::Waiting:
      return store::kStateWaiting;
    case EngineSearchState::LoggingIn:
    case EngineSearchState::Searching:
      return store::kStateSearching;
    case EngineSearchState::Paused:
      return store::kStatePaused;
    case EngineSearchState::Finished:
      return store::kStateFinished;
  }
  return store::kStateWaiting;
}

}  // namespace

SearchSession::SearchSession(const SearchContext& context, store::EngineList& engines,
                             SearchSettings settings, SearchKeys keys, SearchMode mode)
    : context_(context),
      engines_(engines),
      settings_(std::move(settings)),
      keys_(std::move(keys)),
      mode_(mode),
      workers_(context.owner, context.observer, context.debugMode, settings_),
      searchStart_(context.clock.Now()),
      pageQueue_(workers_.Hosts()) {
  // Run before any thread exists, so in a retry search retryPages_ is filled when CrawlerSlotCount
  // first counts pending engines.
  LoadPagesFailedBefore();
  workers_.Hosts().onChange = [this] { pageQueue_.Wake(); };
  // The rest is reported through OwnerPost because observer calls belong on the owner thread.
  workers_.Hosts().onRest = [this](const std::string& host, std::chrono::milliseconds rest) {
    workers_.OwnerPost([this, host, rest] {
      context_.observer.HostResting(host, std::chrono::duration_cast<std::chrono::seconds>(rest));
    });
  };
}

SearchSession::~SearchSession() {
  // Posts are closed and the stop requested before the joins, so each thread can see the stop
  // while the others are joined.
  workers_.ClosePosts();
  workers_.RequestStop();
  if (coordinator_) {
    coordinator_->Join();
  }
  for (auto& crawler : crawlers_) {
    crawler->Join();
  }
  for (auto& extractor : extractors_) {
    extractor->Join();
  }
}

// ---- Owner thread: start, dispatch, stop --------------------------------------------------

bool SearchSession::IsPending(int position) const {
  const store::EngineRow& row = engines_.Rows()[static_cast<std::size_t>(position)];
  // Settled positions (unsearchable, given up, or retried) are never pending again in this search;
  // a retry search waits only on engines with listed failed pages, any other search on engines not
  // finished.
  if (!row.checked || settledPositions_.contains(position)) {
    return false;
  }
  return mode_ == SearchMode::RetryFailed ? retryPages_.contains(row.engine.ID)
                                          : row.engine.zt != store::kStateFinished;
}

int SearchSession::CountPendingEngines() const {
  int count = 0;
  for (int i = 0; i < engines_.Count(); ++i) {
    count += IsPending(i) ? 1 : 0;
  }
  return count;
}

int SearchSession::GetNextEngine(int after) const {
  for (int i = after + 1; i < engines_.Count(); ++i) {
    // An engine a live crawler is searching is not handed out twice.
    if (IsPending(i) && !positionsInWork_.contains(i)) {
      return i;
    }
  }
  return -1;
}

bool SearchSession::HasFreeSlot() const {
  return std::any_of(slotFree_.begin(), slotFree_.end(), [](bool free) { return free; });
}

int SearchSession::CrawlerSlotCount() const {
  // Slots never exceed the pending engines: 3 pending and maxSearch 5 give 3 slots; a maxSearch of
  // 0 or less gives none, which Start reports as nothing to search.
  return std::min(CountPendingEngines(), std::max(settings_.maxSearch, 0));
}

void SearchSession::Begin(int crawlerCount) {
  slotFree_.assign(static_cast<std::size_t>(crawlerCount), true);
  // At least one extractor runs even when maxThread is 0 or negative; extractors serve the whole
  // session, not one slot each.
  for (int i = 0; i < std::max(settings_.maxThread, 1); ++i) {
    extractors_.push_back(std::make_unique<CompanyPageExtractor>(
        workers_, pageQueue_, static_cast<RecordSink&>(*this),
        static_cast<FailureReports&>(*this)));
    extractors_.back()->Start();
  }
  // The coordinator starts last, so its first round finds the slots and extractors in place.
  coordinator_ =
      std::make_unique<SearchCoordinator>(workers_, static_cast<CoordinatorTasks&>(*this));
  coordinator_->Start();
}

void SearchSession::DispatchRound() {
  if (IsStopped() || !HasFreeSlot()) {
    return;
  }
  // An engine being crawled is still pending, so the search ends here only after the last crawler
  // finished or settled its engine.
  if (CountPendingEngines() == 0) {
    End(SearchEndReason::AllEnginesDone);
    if (settings_.afterSearchActionOn) {
      context_.observer.AfterSearchAction(settings_.afterSearchActionIndex, kAfterSearchCountdown);
    }
    return;
  }
  for (int slot = 0; slot < static_cast<int>(slotFree_.size()); ++slot) {
    if (!slotFree_[static_cast<std::size_t>(slot)]) {
      continue;
    }
    fsIndex_ = GetNextEngine(fsIndex_);
    // A -1 resets fsIndex_, so the next free slot scans from position 0: with 5 engines and
    // fsIndex_ 4, this slot gets nothing and the next slot searches from the start.
    if (fsIndex_ < 0) {
      continue;
    }
    // highestPosition_ is the farthest position handed out; saves write progress only up to it.
    highestPosition_ = std::max(highestPosition_, fsIndex_);
    Dispatch(slot, fsIndex_);
  }
}

void SearchSession::Dispatch(int slot, int position) {
  store::EngineRow& row = engines_.Rows()[static_cast<std::size_t>(position)];
  const store::Engine& engine = row.engine;
  std::shared_ptr<const EngineJob> job;
  try {
    job = std::make_shared<const EngineJob>(engine, keys_,
                                            RegionCodesOf(context_.stores, engine.ID), patterns_);
    const int patternCount = static_cast<int>(job->patterns.size());
    // One pattern is walked as index 0 for any PageIndex of 0 or more; with two or more, PageIndex
    // must name one of them, so 3 patterns and PageIndex 3 settle the engine. A negative PageIndex
    // is refused in both cases.
    if (patternCount == 0 || (patternCount >= 2 && engine.PageIndex >= patternCount) ||
        engine.PageIndex < 0) {
      throw std::out_of_range("no address pattern to search");
    }
  } catch (const std::exception&) {
    // This engine cannot be searched as it is; the search goes on without it.
    settledPositions_.insert(position);
    return;
  }
  CrawlerStart start;
  start.slot = slot;
  start.enginePosition = position;
  start.pageCount = engine.PAGECOUNT;
  start.currentPage = engine.wcpage;
  start.patternIndex = job->patterns.size() >= 2 ? engine.PageIndex : 0;
  // A retry crawler walks the engine's listed failed pages, so the stored page progress does not
  // apply.
  if (const auto retry = retryPages_.find(engine.ID); retry != retryPages_.end()) {
    start.retryPages = retry->second;
    start.currentPage = 0;
  }
  // State, busy slot and position in work are set before the crawler thread starts, so
  // GetNextEngine cannot hand this engine to another slot.
  SetEngineState(position, EngineSearchState::LoggingIn, start.patternIndex);
  slotFree_[static_cast<std::size_t>(slot)] = false;
  positionsInWork_.insert(position);
  const CrawlerLinks links{workers_, *this, *this, pageQueue_, visited_, held_, mode_};
  // Crawlers stay in crawlers_ until the destructor joins them; HoldCrawlers wakes every one of
  // them.
  crawlers_.push_back(std::make_unique<ListPageCrawler>(links, std::move(job), start));
  crawlers_.back()->Start();
}

void SearchSession::CrawlerFinished(int slot, int position) {
  // A retry leaves the engine's state alone and only settles it, so it is not handed out again.
  if (mode_ == SearchMode::RetryFailed) {
    settledPositions_.insert(position);
  } else {
    SetEngineState(position, EngineSearchState::Finished, 0);
  }
  FreeSlot(slot, position);
}

void SearchSession::CrawlerGaveUp(int slot, int position, const std::string& address,
                                  const std::string& failure) {
  // Not finished: the next search resumes at the page that failed. Not handed out again in
  // this one, where its site did not answer.
  settledPositions_.insert(position);
  if (RowUsable(position)) {
    const store::Engine& engine = engines_.Rows()[static_cast<std::size_t>(position)].engine;
    SetEngineState(position, EngineSearchState::Paused, engine.PageIndex);
    // wcpage is the last completed list page, so a wcpage of 4 reports page 5 as where the next
    // search resumes.
    context_.observer.SiteUnreachable(position, address, failure, engine.wcpage + 1);
  }
  FreeSlot(slot, position);
}

void SearchSession::FreeSlot(int slot, int position) {
  positionsInWork_.erase(position);
  // Slots outside slotFree_ are ignored; the Wake refills a freed slot without waiting out the
  // coordinator's interval.
  if (slot >= 0 && slot < static_cast<int>(slotFree_.size())) {
    slotFree_[static_cast<std::size_t>(slot)] = true;
  }
  coordinator_->Wake();
}

void SearchSession::Stop() {
  End(SearchEndReason::StoppedByUser);
}

void SearchSession::End(SearchEndReason reason) {
  // RequestStop reports false when the stop was already requested, so a user stop and the end of
  // all engines run this body once between them.
  if (!workers_.RequestStop()) {
    return;
  }
  context_.observer.SearchEnding(reason);
  // Queued company pages and the remembered links are dropped as the search ends.
  visited_.Clear();
  pageQueue_.Clear();
  // After a rebuild positions no longer match the rows, so no state is touched.
  if (!engineListChanged_) {
    auto& rows = engines_.Rows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      const store::Engine& engine = rows[static_cast<std::size_t>(i)].engine;
      if (engine.zt == store::kStateSearching) {
        SetEngineState(i, EngineSearchState::Paused, engine.PageIndex);
      }
    }
  }
  // The final save shows its stages and writes progress up to highestPosition_.
  SaveSearchResults(true);
  // The cookies of the search reach their file now, not only when the session goes.
  CurlRuntime::WritePendingCookies();
  if (failedPages_ > 0) {
    context_.observer.PagesFailed(failedPages_);
  }
  context_.observer.SearchFinished(reason);
}

// ---- Owner thread: rows, queue, results ---------------------------------------------------

bool SearchSession::RowUsable(int position) const {
  // Every position-based update goes through this: a rebuilt list or an out-of-range position
  // makes it a no-op.
  return !engineListChanged_ && position >= 0 && position < engines_.Count();
}

void SearchSession::UpdateEngineRow(int position,
                                    const std::function<void(store::EngineRow&)>& change) {
  if (!RowUsable(position)) {
    return;
  }
  change(engines_.Rows()[static_cast<std::size_t>(position)]);
  context_.observer.EngineRowChanged(position);
}

void SearchSession::SetEngineState(int position, EngineSearchState state, int patternIndex) {
  // Fetching failed pages again leaves every engine where it was.
  if (!RowUsable(position) || mode_ == SearchMode::RetryFailed) {
    return;
  }
  engines_.Rows()[static_cast<std::size_t>(position)].engine.zt = StoredState(state);
  context_.observer.EngineStateChanged(position, state, patternIndex);
}

void SearchSession::ListPageDone(int position, int page, int pageCount, int patternIndex) {
  if (!RowUsable(position)) {
    return;
  }
  // pageCount is stored before the state, so the row already holds it when Searching is reported.
  engines_.Rows()[static_cast<std::size_t>(position)].engine.PAGECOUNT = pageCount;
  context_.observer.ListPageDone(position, page, pageCount);
  SetEngineState(position, EngineSearchState::Searching, patternIndex);
}

void SearchSession::ListPageCompleted(int position, int page) {
  UpdateEngineRow(position, [&](store::EngineRow& row) { row.engine.wcpage = page; });
}

void SearchSession::PatternBegun(int position, int patternIndex) {
  UpdateEngineRow(position, [&](store::EngineRow& row) {
    row.engine.PageIndex = patternIndex;
    // A new pattern begins its list pages at 0 again.
    row.engine.wcpage = 0;
  });
  SetEngineState(position, EngineSearchState::Searching, patternIndex);
}

void SearchSession::AddRecords(const PageEntry& entry, const Company& company, int count) {
  // Rows are no longer added once stopped, so the final save in End sees the last list.
  if (IsStopped() || !RowUsable(entry.enginePosition)) {
    return;
  }
  NoteBlankPage(entry.enginePosition, company);
  auto& row = engines_.Rows()[static_cast<std::size_t>(entry.enginePosition)];
  // The engine's count grows by every record of the page; a page without records adds 0.
  row.engine.resultcount += count;
  context_.observer.EngineRowChanged(entry.enginePosition);
  if (workers_.Debugging() && company.name.empty()) {
    workers_.Log("公司名未获取到:" + entry.address);
  }
  if (count == 0) {
    if (workers_.Debugging()) {
      workers_.Log("出错页面:" + entry.address);
    }
    return;
  }
  const std::size_t first = context_.results.Count();
  // The due time counts from the oldest unstored row: rows at 0 ms and 150 ms are both due at 200
  // ms.
  if (context_.results.UnstoredCount() == 0) {
    unstoredSince_ = context_.clock.SteadyNow();
  }
  for (int k = 0; k < count; ++k) {
    // Each k takes the k-th record of the page's "^"-separated fields.
    context_.results.SaveCompany(company, k, entry.address, entry.job->engineId);
  }
  const int found = workers_.AddFound(count);
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::seconds>(context_.clock.Now() - searchStart_);
  context_.observer.RecordsAdded(first, static_cast<std::size_t>(count), found, elapsed);
  // The coordinator is woken only when a save or store is due now; otherwise its timed wait
  // catches the rows.
  if (AutoSaveDue() || UnstoredRowsDueIn() == std::chrono::milliseconds::zero()) {
    coordinator_->Wake();
  }
}

void SearchSession::NoteBlankPage(int position, const Company& company) {
  // Counted per engine position; any valued page restarts the run, so a later run of 20 blank
  // pages is told again.
  int& inRow = blankPagesInRow_[position];
  if (HasAnyValue(company)) {
    inRow = 0;
  } else if (++inRow == kBlankPagesToTell) {
    // Told once per run of blank pages, not for every page after.
    context_.observer.BlankPages(position, inRow);
  }
}

void SearchSession::PageFailed(int engineId, FailedPageRole role, const std::string& address,
                               const PageFailure& failure, int tries) {
  if (IsStopped()) {
    return;
  }
  // The count only grows before the stop; End reports it through PagesFailed.
  ++failedPages_;
  store::FailedPage page;
  page.engineId = engineId;
  page.address = address;
  page.kind = role == FailedPageRole::ListPage ? store::FailedPageKind::List
                                               : store::FailedPageKind::Company;
  page.status = failure.status;
  page.error = failure.error;
  page.tries = tries;
  page.failedAt = LocalTimeText(context_.clock);
  try {
    store::RecordFailedPage(context_.stores, page);
  } catch (const store::StoreError& error) {
    // A page that could not be recorded is reported as a save failure, and the page itself is
    // still reported below.
    context_.observer.SaveFailed(error.what());
  }
  context_.observer.PageFailed(address, failure.Describe(), tries);
}

void SearchSession::PageRecovered(int engineId, const std::string& address) {
  try {
    store::ForgetFailedPage(context_.stores, engineId, address);
  } catch (const store::StoreError&) {
    // It stays listed; the next retry of the failed pages fetches it once more.
  }
}

void SearchSession::LoadPagesFailedBefore() {
  // Every page listed before is handed to the workers in any mode; only a retry search also keeps
  // them per engine, with a flag for list pages, as its work.
  std::set<std::pair<int, std::string>> pages;
  try {
    for (store::FailedPage& page : store::ListFailedPages(context_.stores)) {
      pages.emplace(page.engineId, page.address);
      if (mode_ == SearchMode::RetryFailed) {
        retryPages_[page.engineId].push_back(
            {std::move(page.address), page.kind == store::FailedPageKind::List});
      }
    }
  } catch (const store::StoreError&) {
    // Without the list nothing is taken off it; the search itself is not hindered.
  }
  workers_.SetPagesFailedBefore(std::move(pages));
}

// An autoSaveCount of 0 or less turns this off; with 500, a list of 500 rows, stored or not, is
// due.
bool SearchSession::AutoSaveDue() const {
  // While rows cannot be stored the list keeps them; the quiet saves go on trying.
  return !IsStopped() && !saveFailing_ && settings_.autoSaveCount > 0 &&
         context_.results.Count() >= static_cast<std::size_t>(settings_.autoSaveCount);
}

void SearchSession::SaveAndClearResults() {
  if (IsStopped()) {
    return;
  }
  context_.observer.IntermediateSaveBegun();
  // Only a successful save empties the list; a failed one keeps the rows and, through
  // saveFailing_, stops automatic saves until a quiet store succeeds.
  if (SaveSearchResults(true)) {
    context_.results.Clear();
    context_.observer.ResultsCleared();
  }
}

std::chrono::milliseconds SearchSession::UnstoredRowsDueIn() const {
  if (IsStopped() || context_.results.UnstoredCount() == 0) {
    return kNothingDue;
  }
  // While saves fail only the timed interval applies, so 100 waiting rows do not retry every
  // round.
  if (!saveFailing_ && context_.results.UnstoredCount() >= kStoreRowsAtCount) {
    return std::chrono::milliseconds::zero();
  }
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
      context_.clock.SteadyNow() - unstoredSince_);
  // A first unstored row 120 ms ago gives 80 ms; past 200 ms the result is zero.
  return std::max(std::chrono::milliseconds::zero(), kStoreRowsAfter - waited);
}

void SearchSession::StoreUnstoredRows() {
  if (!IsStopped()) {
    // Quiet: no stages are reported.
    SaveSearchResults(false);
  }
}

// A rebuilt list passes -1 as highestPosition, so no engine's progress is written from positions
// that no longer match.
bool SearchSession::SaveSearchResults(bool reportStages) {
  if (context_.results.IsSaving()) {
    // Reached from inside a save (a window's nested event loop): that save reports.
    return !saveFailing_;
  }
  SaveProgress progress;
  if (reportStages) {
    progress.stage = [this](SaveStage stage) { context_.observer.SaveStageBegun(stage); };
    progress.begin = [this](std::size_t total) { context_.observer.SaveProgressBegin(total); };
    progress.step = [this] { context_.observer.SaveProgressStep(); };
    progress.end = [this] { context_.observer.SaveProgressEnd(); };
  }
  // The handed-out links are kept across automatic saves: forgetting them would harvest a
  // company linked again after a save a second time.
  const SaveOutcome outcome = context_.results.SaveSearchResults(
      context_.stores, engines_, engineListChanged_ ? -1 : highestPosition_, context_.clock,
      progress);
  ReportSave(outcome, reportStages);
  return !outcome.failed;
}

void SearchSession::ReportSave(const SaveOutcome& outcome, bool reportedStages) {
  if (outcome.failed) {
    // The next quiet attempt waits its interval instead of trying again at once.
    unstoredSince_ = context_.clock.SteadyNow();
    // A save that showed its stages has covered the failure told before; tell it again.
    if (!saveFailing_ || reportedStages) {
      context_.observer.SaveFailed(outcome.failure);
    }
    saveFailing_ = true;
    return;
  }
  saveFailing_ = false;
  for (const auto& [engineId, counts] : outcome.storedByEngine) {
    context_.observer.RecordsStored(engineId, counts.added, counts.refreshed);
  }
  if (engineListChanged_) {
    return;
  }
  // The stored rows' engines now count what the store holds of them.
  for (int i = 0; i <= highestPosition_ && i < engines_.Count(); ++i) {
    // Rows are checked only up to highestPosition_, the farthest position handed out.
    if (outcome.storedByEngine.contains(engines_.Rows()[static_cast<std::size_t>(i)].engine.ID)) {
      context_.observer.EngineRowChanged(i);
    }
  }
}

// ---- Any thread ---------------------------------------------------------------------------

void SearchSession::HoldCrawlers(bool held) {
  // held_ is set from the calling thread; only the waking goes through the owner.
  held_ = held;
  if (!held) {
    // The crawler list belongs to the owner thread; wake them from there.
    workers_.OwnerStep([this] {
      for (auto& crawler : crawlers_) {
        crawler->Wake();
      }
    });
  }
}

}  // namespace qorvane::harvest
