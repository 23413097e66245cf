#pragma once

// The coordinator of a search: hands engines to free crawler slots, ends the search when no
// engine is left, saves the result list when it reaches the automatic-save count, and has
// new rows stored soon after they arrive.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "harvest/search/CoordinatorTasks.h"
#include "harvest/search/WorkerContext.h"

namespace qorvane::harvest {

class SearchCoordinator {
 public:
  SearchCoordinator(WorkerContext& search, CoordinatorTasks& tasks);
  ~SearchCoordinator();
  SearchCoordinator(const SearchCoordinator&) = delete;
  SearchCoordinator& operator=(const SearchCoordinator&) = delete;

  void Start();
  void Join();
  // Any thread: asks for a round now (a slot freed up, the automatic-save count reached).
  void Wake();

 private:
  void Execute();
  void AutoSave();
  // Stores the rows that are due; returns how long until the next ones are.
  std::chrono::milliseconds StoreDueRows();
  // Sleeps up to the longest wait, until something asks for a round or the search stops.
  void WaitForNextRound(std::chrono::milliseconds longest);

  WorkerContext& search_;
  CoordinatorTasks& tasks_;
  const std::stop_token stop_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  bool roundDue_ = false;
  std::thread thread_;
};

}  // namespace qorvane::harvest
