#pragma once

// What a search tells the window (or the headless runner) while it runs. Every call comes
// on the owner thread.

#include <cstddef>
#include <string>

namespace qorvane::harvest {

// Status-bar panels a search writes.
enum StatusPanel : int { kPanelGeneral = 0, kPanelFound = 2, kPanelElapsed = 3 };

class SearchObserver {
 public:
  virtual ~SearchObserver() = default;

  virtual void ShowStatus(const std::string& /*text*/, int /*panel*/) {}
  // Idle: the start commands are enabled and the stop commands disabled, or the reverse.
  virtual void SetSearchControls(bool /*idle*/) {}
  // A row of the search's engine list changed its cells, state or colour.
  virtual void EngineRowChanged(int /*row*/) {}
  // The result list gained rows at the end, or was emptied.
  virtual void ResultRowsAdded(std::size_t /*firstRow*/, std::size_t /*count*/) {}
  virtual void ResultsCleared() {}
  virtual void ScrollResultsToEnd() {}
  // The progress bar of a save.
  virtual void SaveProgressBegin(std::size_t /*total*/) {}
  virtual void SaveProgressStep() {}
  virtual void SaveProgressEnd() {}
  // A trace line of debug mode.
  virtual void LogLine(const std::string& /*line*/) {}
  // The search stopped (by the user or by itself).
  virtual void SearchStopped() {}
  // The search ended by itself and the after-search action is switched on.
  virtual void AfterSearchAction(int /*actionIndex*/, int /*countdownSeconds*/) {}
};

}  // namespace qorvane::harvest
