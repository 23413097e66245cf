/*
 * Keeps one stop in two forms, an atomic flag for fetches and owner steps and a stop_source for
 * waits. RequestStop sets the flag before waking the waiters. Posted steps check a shared gate,
 * which ClosePosts shuts.
 */
#include "harvest/search/WorkerContext.h"

namespace qorvane::harvest {

WorkerContext::WorkerContext(OwnerThread& owner, SearchObserver& observer,
                             const std::atomic<bool>& debugMode, const SearchSettings& settings)
    : owner_(owner),
      observer_(observer),
      debugMode_(debugMode),
      pauseOn_(settings.pauseOn),
      pauseAfterRecords_(settings.pauseAfterRecords),
      pauseSeconds_(settings.pauseSeconds),
      fetching_(settings.fetch),
      hosts_(settings.hosts, [] { return std::chrono::steady_clock::now(); }),
      retries_(settings.retry) {
  // Points the fetch options at this object's own flag; copying is deleted, so the pointer stays
  // valid.
  fetching_.stop = &stopFlag_;
}

bool WorkerContext::RequestStop() {
  // exchange lets only the first caller through; later calls return false.
  if (stopFlag_.exchange(true)) {
    return false;
  }
  // Wakes every wait on the token: sleeps, the page queue, crawlers, the coordinator.
  stopSource_.request_stop();
  return true;
}

bool WorkerContext::OwnerStep(const std::function<void()>& step) {
  return owner_.RunAndWait(step, stopFlag_);
}

void WorkerContext::OwnerPost(std::function<void()> step) {
  // The gate is shared-owned, so a late step can still check it; the flag is read by reference
  // only while the gate is open, under its mutex.
  owner_.Post([gate = postGate_, &stopped = stopFlag_, step = std::move(step)] {
    std::lock_guard lock(gate->mutex);
    // An open gate means the search, and with it the stop flag, still exists.
    if (gate->open && !stopped.load()) {
      step();
    }
  });
}

void WorkerContext::ClosePosts() {
  std::lock_guard lock(postGate_->mutex);
  postGate_->open = false;
}

bool WorkerContext::SleepUnlessStopped(std::chrono::milliseconds duration) {
  std::unique_lock lock(sleepMutex_);
  // The predicate is never true, so only the time-out or a stop request ends the wait.
  sleepWake_.wait_for(lock, stopSource_.get_token(), duration, [] { return false; });
  return !IsStopped();
}

void WorkerContext::Log(const std::string& line) {
  observer_.LogLine(line);
}

void WorkerContext::RatePause() {
  if (!pauseOn_ || pauseAfterRecords_ <= 0) {
    return;
  }
  const int found = found_.load();
  // With pauseAfterRecords_ 50 it pauses at 50, 100 and so on; a count that jumps from 48 to 52
  // does not pause.
  if (found > 0 && found % pauseAfterRecords_ == 0) {
    SleepUnlessStopped(std::chrono::seconds(pauseSeconds_));
  }
}

double WorkerContext::RetryJitter() {
  std::lock_guard lock(jitterMutex_);
  return std::uniform_real_distribution<double>(0.0, 1.0)(jitter_);
}

void WorkerContext::SetPagesFailedBefore(std::set<std::pair<int, std::string>> pages) {
  failedBefore_ = std::move(pages);
}

bool WorkerContext::FailedBefore(int engineId, const std::string& address) const {
  return !failedBefore_.empty() && failedBefore_.contains({engineId, address});
}

}  // namespace qorvane::harvest
