#pragma once

// The texts a search shows, shared by the window and the headless runner: the status-bar
// panels and the engine rows' state and page cells, made from what the search reports.

#include <chrono>
#include <string>

#include "harvest/search/SearchObserver.h"
#include "store/EngineList.h"

namespace qorvane::app {

// Status-bar panels a search writes.
enum StatusPanel : int { kPanelGeneral = 0, kPanelFound = 2, kPanelElapsed = 3 };

// The elapsed-time text "H:MM:SS" (hours unbounded).
std::string ElapsedText(std::chrono::seconds elapsed);

// Shown while no page has come from any site for this long.
inline constexpr std::chrono::seconds kQuietBeforeWaitingNote{5};
inline constexpr const char* kWaitingForSite = "等待网站响应…";

// The search tip strip's text: the records found and the time the search has run.
std::string TipStripText(int found, std::chrono::seconds elapsed);

// The "搜索状态" cell of an engine in a search.
std::string EngineStatusText(harvest::EngineSearchState state, int patternIndex);

// What the window and the headless search say when rows could not be stored.
std::string SaveFailedText(const std::string& reason);

class SearchStatusTexts : public harvest::SearchObserver {
 public:
  void SearchBegun() override;
  void EngineStateChanged(int position, harvest::EngineSearchState state,
                          int patternIndex) override;
  void ListPageDone(int position, int page, int pageCount) override;
  void RecordsAdded(std::size_t firstRow, std::size_t count, int found,
                    std::chrono::seconds elapsed) override;
  void IntermediateSaveBegun() override;
  void SaveStageBegun(harvest::SaveStage stage) override;
  void SearchEnding(harvest::SearchEndReason reason) override;
  void SaveFailed(const std::string& reason) override;
  void PageFailed(const std::string& address, const std::string& failure, int tries) override;
  void HostResting(const std::string& host, std::chrono::seconds rest) override;
  void SiteUnreachable(int position, const std::string& address, const std::string& failure,
                       int pageNumber) override;
  void BlankPages(int position, int pages) override;
  void PagesFailed(int count) override;
  // Once a second while a search runs: the elapsed time, and a note when the sites have
  // sent nothing for a while.
  void SearchTick(std::chrono::seconds elapsed);

 protected:
  // A page arrived or an engine moved on; the waiting note goes.
  void NoteProgress();
  virtual void ShowStatus(const std::string& text, int panel) = 0;
  // What the user must hear of even outside debug mode: in the status bar and the log.
  virtual void Announce(const std::string& text);
  // The engine list of the running search, or nullptr.
  virtual store::EngineList* SearchedEngines() = 0;

 private:
  store::EngineRow* Row(int position);
  // "引擎“name”" of the row, or "引擎" when the list does not have it.
  std::string EngineLabel(int position);

  std::chrono::seconds lastProgress_{0};
  bool progressSinceTick_ = false;
  bool waitingShown_ = false;
  bool saveFailed_ = false;
};

}  // namespace qorvane::app
