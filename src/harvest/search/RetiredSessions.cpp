/*
 * A single jthread takes the sessions queued by Add and destroys them in turn; when this object
 * goes, the jthread's stop and join end the loop once the queue is empty.
 */
#include "harvest/search/RetiredSessions.h"

#include "harvest/search/SearchSession.h"

namespace qorvane::harvest {

RetiredSessions::RetiredSessions()
    : thread_([this](const std::stop_token& stop) { Execute(stop); }) {}

RetiredSessions::~RetiredSessions() = default;

void RetiredSessions::Add(std::unique_ptr<SearchSession> session) {
  std::lock_guard lock(mutex_);
  sessions_.push_back(std::move(session));
  wake_.notify_one();
}

void RetiredSessions::Execute(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  // Sessions handed over before the stop are still destroyed here.
  while (wake_.wait(lock, stop, [this] { return !sessions_.empty(); })) {
    std::unique_ptr<SearchSession> session = std::move(sessions_.front());
    sessions_.pop_front();
    lock.unlock();
    // Unlocked, so Add never waits behind a slow join.
    session.reset();
    lock.lock();
  }
}

}  // namespace qorvane::harvest
