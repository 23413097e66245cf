#pragma once

// The start and stop commands of the search, without any window: the checks of a start,
// the keyword and region of a keyword search, and the sessions of stopped searches, whose
// threads are joined away from the owner thread so a stop never waits for a hanging fetch.

#include <memory>
#include <string>

#include "harvest/search/RetiredSessions.h"
#include "harvest/search/SearchSession.h"

namespace qorvane::harvest {

inline constexpr const char* kKeywordHint = "在这里输入关键字";
inline constexpr const char* kNeedKeyword = "请先输入关键字";
inline constexpr const char* kCloseRefused = "正在搜索过程中，不能关闭程序，请先结束搜索";

struct StartRequest {
  store::EngineList* engines = nullptr;  // the current engine list
  SearchMode mode = SearchMode::EngineList;
  std::string keywordText;  // the keyword edit's text (keyword search)
  std::string regionText;   // the selected region item; the prompt item or empty for none
  SearchSettings settings;
};

enum class StartOutcome {
  Started,
  NothingToSearch,  // no checked engine left unfinished: nothing starts
  NeedKeyword,      // show kNeedKeyword and select the keyword edit's text
};

class SearchController {
 public:
  explicit SearchController(const SearchContext& context);
  // Stops a running search and waits for every thread of every search.
  ~SearchController();
  SearchController(const SearchController&) = delete;
  SearchController& operator=(const SearchController&) = delete;

  // The start command. lastKey is the in-memory last keyword; a keyword search updates it.
  StartOutcome Start(const StartRequest& request, std::string& lastKey);
  // The stop command: returns at once.
  void Stop();

  bool IsRunning() const { return session_ && !session_->IsStopped(); }
  // The category tree rebuilt the engine list while a search ran.
  void MarkEngineListChanged();
  int FoundCount() const { return session_ ? session_->FoundCount() : 0; }
  const std::string& SearchKey() const { return searchKey_; }
  const std::string& SearchRegion() const { return searchRegion_; }
  // What the searches report to: the owner thread, the result list and the window.
  const SearchContext& Context() const { return context_; }

 private:
  SearchContext context_;
  std::unique_ptr<SearchSession> session_;
  std::string searchKey_;
  std::string searchRegion_;
  std::string lastKeywordOfRun_;  // keyword placeholders of engine-list searches
  RetiredSessions retired_;       // stopped sessions, destroyed on a thread of their own
};

}  // namespace qorvane::harvest
