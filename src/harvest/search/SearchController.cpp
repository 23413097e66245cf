/*
 * Start checks the request, puts checked engines back to their first page when the keyword
 * changed, builds a session and keeps it only if it has crawler slots; a previous session goes to
 * retired_ so its threads are joined off the owner thread. Stop and MarkEngineListChanged forward
 * to the current session.
 */
#include "harvest/search/SearchController.h"

#include "base/Strings.h"
#include "store/CategoryCommands.h"

namespace qorvane::harvest {

SearchController::SearchController(const SearchContext& context) : context_(context) {}

// session_ is emptied here; retired_, declared last, is destroyed first among the members and
// waits for every handed-over session, this one included.
SearchController::~SearchController() {
  if (session_) {
    session_->Stop();
    retired_.Add(std::move(session_));
  }
}

StartOutcome SearchController::Start(const StartRequest& request, std::string& lastKey) {
  if (IsRunning() || request.engines == nullptr) {
    return StartOutcome::NothingToSearch;
  }
  store::EngineList& engines = *request.engines;
  SearchKeys keys;
  if (request.mode == SearchMode::Keyword) {
    const std::string keyword(text::TrimControl(request.keywordText));
    // The hint text of the empty edit counts as no keyword.
    if (keyword.empty() || keyword == kKeywordHint) {
      return StartOutcome::NeedKeyword;
    }
    searchKey_ = keyword;
    if (searchKey_ != lastKey) {
      // A new keyword starts every checked keyword engine from its first page again; its row
      // stops showing the state it had for the keyword before.
      for (int i = 0; i < engines.Count(); ++i) {
        store::EngineRow& row = engines.Rows()[static_cast<std::size_t>(i)];
        if (row.checked) {
          row.engine.zt = store::kStateWaiting;
          row.engine.PAGECOUNT = 1;
          row.engine.wcpage = 0;
          context_.observer.EngineStateChanged(i, EngineSearchState::Waiting, 0);
        }
      }
    }
    lastKey = searchKey_;
    lastKeywordOfRun_ = searchKey_;
    searchRegion_.clear();
    if (!request.regionText.empty() && request.regionText != store::kRegionBoxPrompt) {
      searchRegion_ = request.regionText;
    }
    keys = {searchKey_, searchRegion_, true};
  } else {
    // Engine-list and retry searches reuse the keyword of the last keyword search started by this
    // controller.
    keys = {lastKeywordOfRun_, "", false};
  }
  if (session_) {
    retired_.Add(std::move(session_));
  }
  auto session =
      std::make_unique<SearchSession>(context_, engines, request.settings, keys, request.mode);
  const int crawlerCount = session->CrawlerSlotCount();
  // With no slot nothing is cleared and the new session, which started no thread, is destroyed on
  // return; the old one is already retired.
  if (crawlerCount == 0) {
    return StartOutcome::NothingToSearch;
  }
  context_.results.Clear();
  context_.observer.ResultsCleared();
  context_.observer.SearchBegun();
  session_ = std::move(session);
  session_->Begin(crawlerCount);
  return StartOutcome::Started;
}

void SearchController::Stop() {
  if (session_) {
    session_->Stop();
  }
}

void SearchController::MarkEngineListChanged() {
  if (session_) {
    session_->MarkEngineListChanged();
  }
}

}  // namespace qorvane::harvest
