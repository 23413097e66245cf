/*
 * Runs a search from the console. RunHeadlessSearch builds a SearchController around an OwnerLoop,
 * a ResultBuffer and a ConsoleObserver, and starts it on the requested engines. It then drives the
 * owner loop until the controller stops, asking it to stop early on an interrupt or at the end
 * time. The observer turns the controller's callbacks into console lines and keeps per-engine
 * stored counts, the failed-page count and any after-search countdown for the summary. The exit
 * status is 1 when records stayed unsaved, pages failed or the after-search action was refused.
 */
#include "app/HeadlessSearch.h"

#include <cstdio>
#include <map>

#include "app/ConsoleCountdown.h"
#include "app/ConsoleInterrupt.h"
#include "app/ExitCodes.h"
#include "app/SearchSettingsOf.h"
#include "app/SearchStatusTexts.h"
#include "app/Startup.h"
#include "base/OwnerLoop.h"
#include "harvest/search/ResultBuffer.h"
#include "harvest/search/SearchController.h"
#include "store/FailedPages.h"

namespace qorvane::app {
namespace {

// Prints progress at most once a second and the lines of the save.
class ConsoleObserver : public SearchStatusTexts {
 public:
  // Keeps a reference to the engine list, which must outlive the observer; SearchedEngines hands
  // it back to the controller.
  explicit ConsoleObserver(store::EngineList& engines) : engines_(engines) {}

  void ShowStatus(const std::string& text, int panel) override {
    // The elapsed-time panel is kept for the progress line rather than printed. Empty general
    // texts and all other panels are dropped.
    if (panel == kPanelElapsed) {
      elapsed_ = text;
    } else if (panel == kPanelGeneral && !text.empty()) {
      std::printf("%s\n", text.c_str());
    }
  }
  void AfterSearchAction(int /*actionIndex*/, int countdownSeconds) override {
    afterSearchSeconds_ = countdownSeconds;
  }
  // The countdown's seconds when the search ended by itself with an action asked for.
  std::optional<int> AfterSearchSeconds() const { return afterSearchSeconds_; }
  void LogLine(const std::string& line) override { std::printf("%s\n", line.c_str()); }
  void Announce(const std::string& text) override { std::printf("%s\n", text.c_str()); }
  // Calls the base handler first, then keeps the count for the exit status.
  void PagesFailed(int count) override {
    SearchStatusTexts::PagesFailed(count);
    failedPages_ = count;
  }
  int FailedPages() const { return failedPages_; }
  store::EngineList* SearchedEngines() override { return &engines_; }
  void RecordsStored(int engineId, int added, int refreshed) override {
    // operator[] creates a value-initialized entry the first time an engine reports, so later
    // reports add to it.
    harvest::StoredCounts& counts = stored_[engineId];
    counts.added += added;
    counts.refreshed += refreshed;
  }
  void SaveFailed(const std::string& reason) override {
    std::fprintf(stderr, "%s\n", SaveFailedText(reason).c_str());
  }

  int StoredRows() const {
    int rows = 0;
    for (const auto& [engineId, counts] : stored_) {
      rows += counts.added + counts.refreshed;
    }
    return rows;
  }
  harvest::StoredCounts StoredOf(int engineId) const {
    const auto found = stored_.find(engineId);
    return found == stored_.end() ? harvest::StoredCounts{} : found->second;
  }

  void PrintProgress(int records, bool force) {
    const auto now = std::chrono::steady_clock::now();
    // Unless forced, a call within a second of the last printed line is skipped, so the owner loop
    // can call this on every turn.
    if (!force && now - lastPrint_ < std::chrono::seconds(1)) {
      return;
    }
    lastPrint_ = now;
    int pages = 0;
    int finished = 0;
    // Pages are the sum of every engine's wcpage, and an engine counts as finished when its zt
    // equals kStateFinished.
    for (const store::EngineRow& row : engines_.Rows()) {
      pages += row.engine.wcpage;
      finished += row.engine.zt == store::kStateFinished ? 1 : 0;
    }
    std::printf("list pages %d, records %d, engines finished %d/%d, %s\n", pages, records, finished,
                engines_.Count(), elapsed_.c_str());
    std::fflush(stdout);
  }

 private:
  store::EngineList& engines_;
  std::map<int, harvest::StoredCounts> stored_;  // engine id -> rows stored in this run
  std::string elapsed_;
  std::chrono::steady_clock::time_point lastPrint_;
  std::optional<int> afterSearchSeconds_;
  int failedPages_ = 0;
};

}  // namespace

int RunHeadlessSearch(AppState& state, const HeadlessSearchRequest& request, PowerActions& power,
                      const Clock& clock) {
  store::EngineList& engines = *request.engines;
  OwnerLoop owner;
  harvest::ResultBuffer results;
  ConsoleObserver observer(engines);
  auto controller = std::make_unique<harvest::SearchController>(
      harvest::SearchContext{owner, state.stores, results, observer, clock, state.debugMode});

  harvest::StartRequest start;
  start.engines = &engines;
  start.mode = request.mode;
  start.keywordText = request.keyword;
  start.regionText = request.region;
  start.settings = SearchSettingsOf(state);
  // The stored after-search switch belongs to the desktop program; here only --after asks.
  start.settings.afterSearchActionOn = request.after.has_value();
  start.settings.afterSearchActionIndex = request.after ? static_cast<int>(*request.after) : 0;
  const harvest::StartOutcome outcome = controller->Start(start, state.settings.lastKey);
  // NeedKeyword ends with status 1 before any shutdown runs. NothingToSearch still runs
  // RunShutdown and counts as done.
  if (outcome == harvest::StartOutcome::NeedKeyword) {
    std::fprintf(stderr, "%s\n", harvest::kNeedKeyword);
    return kFailed;
  }
  if (outcome == harvest::StartOutcome::NothingToSearch) {
    std::printf("No checked engine is left to search.\n");
    RunShutdown(state);
    return kDone;
  }
  // The interrupt watch is set up only once the search has started, and it lives until the
  // function returns.
  InterruptWatch watch;
  owner.Run([&] {
    // On each turn, an interrupt or a reached end time asks a still-running controller to stop.
    // The turn then prints throttled progress and returns true once the controller is no longer
    // running.
    const bool endTime = request.stopAt && clock.LocalNow() >= *request.stopAt;
    if ((TakeInterrupt() || endTime) && controller->IsRunning()) {
      std::printf(endTime ? "The end time is reached: stopping the search...\n"
                          : "Stopping the search...\n");
      controller->Stop();
    }
    observer.PrintProgress(controller->FoundCount(), false);
    return !controller->IsRunning();
  });
  // A forced final line, since the last throttled one may be up to a second old.
  observer.PrintProgress(controller->FoundCount(), true);
  std::printf("Search ended: %d records saved from %d engines.\n", observer.StoredRows(),
              engines.Count());
  for (int i = 0; i < engines.Count(); ++i) {
    const store::Engine& engine = engines.Rows()[static_cast<std::size_t>(i)].engine;
    std::printf("  %5d  %s  %s  %s  records %d\n", engine.ID, engine.NAME.c_str(),
                engines.CellText(i, store::EngineColumn::State).c_str(),
                engines.CellText(i, store::EngineColumn::PageCount).c_str(), engine.resultcount);
  }
  for (const store::EngineRow& row : engines.Rows()) {
    const harvest::StoredCounts counts = observer.StoredOf(row.engine.ID);
    std::printf("engine %d: %d new, %d seen again\n", row.engine.ID, counts.added,
                counts.refreshed);
  }
  // The controller is destroyed before RunShutdown, and the unsaved count is read from results
  // only after both.
  controller.reset();
  RunShutdown(state);
  int status = kDone;
  if (results.UnstoredCount() > 0) {
    std::fprintf(stderr, "%zu records could not be saved.\n", results.UnstoredCount());
    status = kFailed;
  }
  if (observer.FailedPages() > 0) {
    // Listed by "qorvane-cli failures"; "search --retry-failed" fetches them again.
    std::fprintf(stderr, "%s\n", store::FailedPagesText(observer.FailedPages()).c_str());
    status = kFailed;
  }
  // The countdown runs only with --after and when the observer received an after-search action.
  // stdout is flushed first so the summary comes before the countdown's own output.
  if (request.after && observer.AfterSearchSeconds()) {
    std::fflush(stdout);
    const CountdownEnd end = RunConsoleCountdown(
        *request.after, *observer.AfterSearchSeconds(), power,
        [] { return SleepUnlessInterrupted(std::chrono::seconds(1)); }, stdout, stderr);
    if (end == CountdownEnd::Refused) {
      status = kFailed;
    }
  }
  return status;
}

}  // namespace qorvane::app
