/*
 * Runs the session's housekeeping loop on a thread of its own. Each round runs MainDown and the
 * auto-save check through OwnerStep and then waits for the next round, until the session stops.
 */
#include "harvest/TSystemThread.h"

#include "harvest/SearchSession.h"

namespace qorvane::harvest {
namespace {

constexpr auto kRoundInterval = std::chrono::milliseconds(100);

}  // namespace

TSystemThread::TSystemThread(SearchSession& session) : session_(session) {}

TSystemThread::~TSystemThread() {
  // The thread captures this, so it is joined before the object goes away; the session must
  // already be stopped, or the join does not return.
  Join();
}

void TSystemThread::Start() {
  thread_ = std::thread([this] { Execute(); });
}

void TSystemThread::Join() {
  if (thread_.joinable()) {
    thread_.join();
  }
}

void TSystemThread::Execute() {
  while (!session_.IsStopped()) {
    session_.OwnerStep([this] { session_.MainDown(); });
    AutoSave();
    session_.WaitForNextRound(kRoundInterval);
  }
}

void TSystemThread::AutoSave() {
  bool due = false;
  session_.OwnerStep([&] { due = session_.AutoSaveDue(); });
  if (!due) {
    return;
  }
  // Crawlers begin no further list page while the list is written and emptied.
  session_.SetCrawlersHeld(true);
  session_.OwnerStep([this] { session_.ClearLsv(); });
  session_.SetCrawlersHeld(false);
}

}  // namespace qorvane::harvest
