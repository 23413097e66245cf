#pragma once

// What every thread of one search shares: its stop state, the owner thread, the debug-mode
// switch, the options of every fetch, the rate pause, the hosts' permits and the retries of
// failed pages. Workers see the stop as a
// std::stop_token; fetches and owner-thread steps, which watch a flag, see the same stop
// through StopFlag.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <stop_token>
#include <string>
#include <utility>

#include "base/OwnerThread.h"
#include "harvest/fetch/FetchOptions.h"
#include "harvest/search/HostGate.h"
#include "harvest/search/PageFailure.h"
#include "harvest/search/SearchObserver.h"
#include "harvest/search/SearchSettings.h"

namespace qorvane::harvest {

class WorkerContext {
 public:
  WorkerContext(OwnerThread& owner, SearchObserver& observer, const std::atomic<bool>& debugMode,
                const SearchSettings& settings);
  WorkerContext(const WorkerContext&) = delete;
  WorkerContext& operator=(const WorkerContext&) = delete;

  // Tells every thread to stop; true only for the call that stopped the search.
  bool RequestStop();
  bool IsStopped() const { return stopSource_.stop_requested(); }
  std::stop_token StopToken() const { return stopSource_.get_token(); }
  const std::atomic<bool>& StopFlag() const { return stopFlag_; }

  // Runs the step on the owner thread; false when the search stopped before it ran.
  bool OwnerStep(const std::function<void()>& step);
  // Queues the step for the owner thread and returns at once. It runs there in the order
  // posted, unless the search stopped or the posts were closed first: like a step that
  // waits, it never changes owner state after the stop has saved it.
  void OwnerPost(std::function<void()> step);
  // Owner state is going away: posted steps that have not run never will; waits for one
  // that is running.
  void ClosePosts();
  // Sleeps up to the duration; returns early (false) when the search stops.
  bool SleepUnlessStopped(std::chrono::milliseconds duration);

  bool Debugging() const { return debugMode_.load(); }
  // Owner thread: a trace line of debug mode.
  void Log(const std::string& line);
  // The search's time-out, proxy, cookie file and stop flag, for every fetch.
  const FetchOptions& Fetching() const { return fetching_; }

  // Owner thread: records were found; their count drives the rate pause.
  int AddFound(int count) { return found_ += count; }
  int FoundCount() const { return found_.load(); }
  // The rate pause taken before a list page and before a queue entry.
  void RatePause();

  HostGate& Hosts() { return hosts_; }
  const RetryPolicy& Retries() const { return retries_; }
  // A number from 0 to 1 that spreads the retries of pages that failed together.
  double RetryJitter();
  // Owner thread, before the workers start: the pages listed as failed by earlier searches,
  // by engine id and address; one of them fetched now is no longer listed.
  void SetPagesFailedBefore(std::set<std::pair<int, std::string>> pages);
  bool FailedBefore(int engineId, const std::string& address) const;

 private:
  OwnerThread& owner_;
  SearchObserver& observer_;
  const std::atomic<bool>& debugMode_;
  const bool pauseOn_;
  const int pauseAfterRecords_;
  const int pauseSeconds_;
  std::stop_source stopSource_;
  std::atomic<bool> stopFlag_{false};
  FetchOptions fetching_;
  std::atomic<int> found_{0};
  HostGate hosts_;
  const RetryPolicy retries_;
  std::mutex jitterMutex_;
  std::minstd_rand jitter_{std::random_device{}()};
  std::set<std::pair<int, std::string>> failedBefore_;  // unchanged once workers run
  std::mutex sleepMutex_;
  std::condition_variable_any sleepWake_;

  // Shared with the posted steps, which may outlive the search.
  struct PostGate {
    std::mutex mutex;
    bool open = true;
  };
  std::shared_ptr<PostGate> postGate_ = std::make_shared<PostGate>();
};

}  // namespace qorvane::harvest
