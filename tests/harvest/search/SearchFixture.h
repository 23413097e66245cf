#pragma once

// A search against pages served on loopback, run to its end on the test's own owner loop.

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/OwnerLoop.h"
#include "harvest/search/SearchController.h"
#include "store/EngineList.h"
#include "support/StoreFixture.h"

namespace qorvane::test {

// Records what the search reports, as a window would see it.
class RecordingObserver : public harvest::SearchObserver {
 public:
  void SearchBegun() override { idle = false; }
  void EngineStateChanged(int position, harvest::EngineSearchState state,
                          int /*patternIndex*/) override {
    engineStates[position] = state;
  }
  void ListPageDone(int position, int page, int pageCount) override {
    pages[position] = {page, pageCount};
  }
  void RecordsAdded(std::size_t /*firstRow*/, std::size_t /*count*/, int total,
                    std::chrono::seconds /*elapsed*/) override {
    found = total;
  }
  void IntermediateSaveBegun() override { ++intermediateSaves; }
  void LogLine(const std::string& line) override { log.push_back(line); }
  void SearchEnding(harvest::SearchEndReason /*reason*/) override { idle = true; }
  void SearchFinished(harvest::SearchEndReason reason) override { endReason = reason; }
  void AfterSearchAction(int index, int /*countdownSeconds*/) override { afterAction = index; }
  void ResultsCleared() override { ++clears; }
  void SaveFailed(const std::string& reason) override { saveFailures.push_back(reason); }
  void SaveStageBegun(harvest::SaveStage /*stage*/) override { ++saveStages; }
  void PageFailed(const std::string& address, const std::string& failure, int tries) override {
    failedPages.push_back(address + " " + failure + " " + std::to_string(tries));
  }
  void HostResting(const std::string& host, std::chrono::seconds /*rest*/) override {
    restingHosts.push_back(host);
  }
  void SiteUnreachable(int position, const std::string& /*address*/, const std::string& failure,
                       int pageNumber) override {
    unreachable.push_back(std::to_string(position) + " " + failure + " " +
                          std::to_string(pageNumber));
  }
  void BlankPages(int position, int /*pages*/) override { blankPageEngines.push_back(position); }
  void PagesFailed(int count) override { failedAtEnd = count; }

  std::map<int, harvest::EngineSearchState> engineStates;  // the last state of each engine
  std::map<int, std::pair<int, int>> pages;                // the last list page done: page, count
  std::vector<std::string> log;
  std::vector<std::string> saveFailures;
  std::vector<std::string> failedPages;  // address, failure and tries of each
  std::vector<std::string> restingHosts;
  std::vector<std::string> unreachable;  // position, failure and the page to resume at
  std::vector<int> blankPageEngines;
  int failedAtEnd = 0;
  std::optional<harvest::SearchEndReason> endReason;
  int found = 0;
  int intermediateSaves = 0;
  int afterAction = -1;
  int clears = 0;
  int saveStages = 0;  // stages the window would show
  bool idle = true;
};

class SearchFixture {
 public:
  // withRows: stores with the shipped starting data (demo engines included).
  explicit SearchFixture(bool withRows = false);

  // Inserts an engine row and returns it loaded as the search will see it.
  void AddEngine(const store::Engine& engine, int bz = 0);
  // Loads the engines of the region category into the list the search walks.
  void LoadCategory(int regionId);

  harvest::StartOutcome Start(harvest::SearchMode mode = harvest::SearchMode::EngineList,
                              const std::string& keyword = "");
  // Runs the owner loop until the search has stopped (or the time is up).
  bool RunToEnd(std::chrono::seconds limit = std::chrono::seconds(20));
  // Runs the owner loop until the condition holds (or the time is up).
  bool RunUntil(const std::function<bool()>& condition,
                std::chrono::seconds limit = std::chrono::seconds(20));

  std::vector<std::string> StoredNames();  // cominfo names ordered by name
  std::int64_t StoredCount();

  StoreFixture stores;
  OwnerLoop owner;
  harvest::ResultBuffer results;
  RecordingObserver observer;
  std::atomic<bool> debugMode{false};
  store::EngineList engines{false};
  harvest::SearchSettings settings;
  std::string lastKey;
  harvest::SearchController controller;
};

}  // namespace qorvane::test
