#pragma once

// Where stopped searches end: one thread destroys the sessions handed to it, one after
// the other, so joining a session's workers (as long as its slowest fetch needs to notice
// the stop) never happens on the owner thread, and stopping many searches in a row costs
// one thread, not one each.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace qorvane::harvest {

class SearchSession;

class RetiredSessions {
 public:
  RetiredSessions();
  // Waits until every session handed over is destroyed.
  ~RetiredSessions();
  RetiredSessions(const RetiredSessions&) = delete;
  RetiredSessions& operator=(const RetiredSessions&) = delete;

  // Takes a stopped session; returns at once.
  void Add(std::unique_ptr<SearchSession> session);

 private:
  void Execute(const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::unique_ptr<SearchSession>> sessions_;
  std::jthread thread_;  // last: it stops and is joined before the queue goes
};

}  // namespace qorvane::harvest
