#pragma once

// What a search reports to the window (or the headless runner) while it runs: what
// happened, with its data; each of them turns that into its own texts. Every call comes on
// the owner thread.

#include <chrono>
#include <cstddef>
#include <string>

namespace qorvane::harvest {

// How far the search of one engine has got; Waiting: put back to its first page.
enum class EngineSearchState { Waiting, LoggingIn, Searching, Paused, Finished };

// Why a search ended.
enum class SearchEndReason { StoppedByUser, AllEnginesDone };

// The stages of a save; Done ends it.
enum class SaveStage { EngineProgress, Records, Done };

class SearchObserver {
 public:
  virtual ~SearchObserver() = default;

  // The search began, with an empty result list.
  virtual void SearchBegun() {}
  // An engine changed its search state; patternIndex is the address pattern it walks.
  virtual void EngineStateChanged(int /*position*/, EngineSearchState /*state*/,
                                  int /*patternIndex*/) {}
  // An engine finished a list page: page of pageCount.
  virtual void ListPageDone(int /*position*/, int /*page*/, int /*pageCount*/) {}
  // A row of the search's engine list changed its record (counts, progress).
  virtual void EngineRowChanged(int /*row*/) {}
  // count rows were added at firstRow; found records in all since the search began.
  virtual void RecordsAdded(std::size_t /*firstRow*/, std::size_t /*count*/, int /*found*/,
                            std::chrono::seconds /*elapsed*/) {}
  virtual void ResultsCleared() {}
  // The result list reached the automatic-save count and is saved and emptied now.
  virtual void IntermediateSaveBegun() {}
  virtual void SaveStageBegun(SaveStage /*stage*/) {}
  // The rows a save writes.
  virtual void SaveProgressBegin(std::size_t /*total*/) {}
  virtual void SaveProgressStep() {}
  virtual void SaveProgressEnd() {}
  // A save stored rows of an engine: added records new to the store, refreshed records it
  // held already.
  virtual void RecordsStored(int /*engineId*/, int /*added*/, int /*refreshed*/) {}
  // Rows could not be stored; they stay in the list and the next save tries again. Told
  // when saves begin to fail and at each failed save that showed its stages (the final
  // one), not at every quiet retry.
  virtual void SaveFailed(const std::string& /*reason*/) {}
  // A trace line of debug mode.
  virtual void LogLine(const std::string& /*line*/) {}
  // A page still failed at its last try; it is listed among the failed pages.
  virtual void PageFailed(const std::string& /*address*/, const std::string& /*failure*/,
                          int /*tries*/) {}
  // A host failed many times in a row and is left alone for a while.
  virtual void HostResting(const std::string& /*host*/, std::chrono::seconds /*rest*/) {}
  // An engine's list page could not be fetched: the engine goes no further in this search
  // and resumes at that page (pageNumber) next time.
  virtual void SiteUnreachable(int /*position*/, const std::string& /*address*/,
                               const std::string& /*failure*/, int /*pageNumber*/) {}
  // An engine's last pages gave no value for any field: likely a block page or a captcha.
  virtual void BlankPages(int /*position*/, int /*pages*/) {}
  // Pages failed for good in this search; told before SearchFinished when any did.
  virtual void PagesFailed(int /*count*/) {}
  // The search was told to end: no step of it runs any more; the final save follows.
  virtual void SearchEnding(SearchEndReason /*reason*/) {}
  // The search has ended and its results are saved.
  virtual void SearchFinished(SearchEndReason /*reason*/) {}
  // The search ended by itself and the after-search action is switched on.
  virtual void AfterSearchAction(int /*actionIndex*/, int /*countdownSeconds*/) {}
};

}  // namespace qorvane::harvest
