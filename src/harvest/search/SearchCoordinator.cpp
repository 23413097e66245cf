#include "harvest/search/SearchCoordinator.h"

#include "harvest/search/SearchSession.h"

namespace qorvane::harvest {
namespace {

constexpr auto kRoundInterval = std::chrono::milliseconds(100);

}  // namespace

SearchCoordinator::SearchCoordinator(SearchSession& session) : session_(session) {}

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

void SearchCoordinator::Execute() {
  while (!session_.IsStopped()) {
    session_.OwnerStep([this] { session_.DispatchRound(); });
    AutoSave();
    session_.WaitForNextRound(kRoundInterval);
  }
}

void SearchCoordinator::AutoSave() {
  bool due = false;
  session_.OwnerStep([&] { due = session_.AutoSaveDue(); });
  if (!due) {
    return;
  }
  // Crawlers begin no further list page while the list is written and emptied.
  session_.SetCrawlersHeld(true);
  session_.OwnerStep([this] { session_.SaveAndClearResults(); });
  session_.SetCrawlersHeld(false);
}

}  // namespace qorvane::harvest
