#pragma once

// A list-page crawler: walks the list pages of one engine, hands every new company-page
// address to the extractors and waits until they have processed all of them before it
// begins the next list page.

#include <memory>
#include <string>
#include <thread>

#include "harvest/search/CrawlerProgress.h"
#include "harvest/search/EngineJob.h"

namespace qorvane::harvest {

class SearchSession;

struct CrawlerStart {
  int slot = 0;
  int enginePosition = 0;
  int pageCount = 0;    // the engine's PAGECOUNT
  int currentPage = 0;  // the engine's wcpage: the last list page done
  int patternIndex = 0;
};

class ListPageCrawler {
 public:
  ListPageCrawler(SearchSession& session, std::shared_ptr<const EngineJob> job,
                  const CrawlerStart& start);
  ~ListPageCrawler();
  ListPageCrawler(const ListPageCrawler&) = delete;
  ListPageCrawler& operator=(const ListPageCrawler&) = delete;

  void Start();
  void Join();

  int EnginePosition() const { return start_.enginePosition; }
  // Wakes the crawler to look at its conditions again (stop, hold released).
  void Wake();

 private:
  void Execute();
  // One step: the next list page, the next pattern, or the end. False when the crawler ends.
  bool AdvanceOnePage();
  void AnalyseListPage(const std::string& address);

  SearchSession& session_;
  const std::shared_ptr<const EngineJob> job_;
  const CrawlerStart start_;
  int pageCount_;
  int currentPage_;
  int completedPage_;
  int patternIndex_;

  // Shared with the entries it handed out, which may outlive the crawler.
  const std::shared_ptr<CrawlerProgress> progress_ = std::make_shared<CrawlerProgress>();
  std::thread thread_;
};

}  // namespace qorvane::harvest
