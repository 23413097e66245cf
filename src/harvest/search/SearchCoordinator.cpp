/*
 * One thread repeats rounds until the search's stop token fires: dispatch engines to free crawler
 * slots, run an automatic save when due, store rows that are due, then sleep until the next rows
 * fall due, at most 100 ms, or until Wake. The round's steps go through search_.OwnerStep; only
 * HoldCrawlers is called from this thread directly.
 */
#include "harvest/search/SearchCoordinator.h"

#include <algorithm>

namespace qorvane::harvest {
namespace {

constexpr auto kRoundInterval = std::chrono::milliseconds(100);

}  // namespace

SearchCoordinator::SearchCoordinator(WorkerContext& search, CoordinatorTasks& tasks)
    : search_(search), tasks_(tasks), stop_(search.StopToken()) {}

SearchCoordinator::~SearchCoordinator() {
  Join();
}

void SearchCoordinator::Start() {
  thread_ = std::thread([this] { Execute(); });
}

void SearchCoordinator::Join() {
  if (thread_.joinable()) {
    thread_.join();
  }
}

void SearchCoordinator::Wake() {
  std::lock_guard lock(mutex_);
  roundDue_ = true;
  wake_.notify_all();
}

void SearchCoordinator::Execute() {
  while (!stop_.stop_requested()) {
    search_.OwnerStep([this] { tasks_.DispatchRound(); });
    AutoSave();
    // Rows due in 40 ms make the wait 40 ms rather than the full interval.
    WaitForNextRound(std::min(kRoundInterval, StoreDueRows()));
  }
}

void SearchCoordinator::WaitForNextRound(std::chrono::milliseconds longest) {
  std::unique_lock lock(mutex_);
  // Clearing roundDue_ only after the wait keeps a Wake that came during the round: the next wait
  // then returns at once.
  wake_.wait_for(lock, stop_, longest, [this] { return roundDue_; });
  roundDue_ = false;
}

std::chrono::milliseconds SearchCoordinator::StoreDueRows() {
  std::chrono::milliseconds dueIn = kNothingDue;
  search_.OwnerStep([&] {
    // Asked again after storing, since a store leaves a new due time or none.
    if (tasks_.UnstoredRowsDueIn() == std::chrono::milliseconds::zero()) {
      tasks_.StoreUnstoredRows();
    }
    dueIn = tasks_.UnstoredRowsDueIn();
  });
  return dueIn;
}

void SearchCoordinator::AutoSave() {
  bool due = false;
  search_.OwnerStep([&] { due = tasks_.AutoSaveDue(); });
  if (!due) {
    return;
  }
  // Crawlers begin no further list page while the list is written and emptied.
  tasks_.HoldCrawlers(true);
  search_.OwnerStep([this] { tasks_.SaveAndClearResults(); });
  tasks_.HoldCrawlers(false);
}

}  // namespace qorvane::harvest
