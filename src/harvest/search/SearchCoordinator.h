#pragma once

// The coordinator of a search: hands engines to free crawler slots, ends the search when no
// engine is left, and saves the result list when it reaches the automatic-save count.

#include <thread>

namespace qorvane::harvest {

class SearchSession;

class SearchCoordinator {
 public:
  explicit SearchCoordinator(SearchSession& session);
  ~SearchCoordinator();
  SearchCoordinator(const SearchCoordinator&) = delete;
  SearchCoordinator& operator=(const SearchCoordinator&) = delete;

  void Start();
  void Join();

 private:
  void Execute();
  void AutoSave();

  SearchSession& session_;
  std::thread thread_;
};

}  // namespace qorvane::harvest
