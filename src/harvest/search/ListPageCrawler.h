#pragma once

// A list-page crawler: walks the list pages of one engine, hands every new company-page
// address to the extractors and waits until they have processed all of them before it
// begins the next list page.

#include <atomic>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

#include "harvest/search/CrawlerProgress.h"
#include "harvest/search/CrawlerReports.h"
#include "harvest/search/EngineJob.h"
#include "harvest/search/SearchMode.h"
#include "harvest/search/VisitedAddresses.h"
#include "harvest/search/WorkerContext.h"

namespace qorvane::harvest {

struct CrawlerStart {
  int slot = 0;
  int enginePosition = 0;
  int pageCount = 0;    // the engine's PAGECOUNT
  int currentPage = 0;  // the engine's wcpage: the last list page done
  int patternIndex = 0;
};

// What a crawler uses of its search.
struct CrawlerLinks {
  WorkerContext& search;
  CrawlerReports& reports;
  VisitedAddresses& visited;      // shared by the crawlers: a page is handed out once per engine
  const std::atomic<bool>& held;  // set while an automatic save runs
  SearchMode mode;
};

class ListPageCrawler {
 public:
  ListPageCrawler(const CrawlerLinks& links, std::shared_ptr<const EngineJob> job,
                  const CrawlerStart& start);
  ~ListPageCrawler();
  ListPageCrawler(const ListPageCrawler&) = delete;
  ListPageCrawler& operator=(const ListPageCrawler&) = delete;

  void Start();
  void Join();

  int EnginePosition() const { return start_.enginePosition; }
  // Wakes the crawler to look at its conditions again (hold released).
  void Wake();

 private:
  void Execute();
  bool IsStopped() const { return stop_.stop_requested(); }
  // One step: the next list page, the next pattern, or the end. False when the crawler ends.
  bool AdvanceOnePage();
  void AnalyseListPage(const std::string& address);
  // Hands the entries to the page queue after the trace lines, unless the search stopped.
  void HandOut(std::vector<PageEntry> entries, const std::vector<std::string>& trace);

  const CrawlerLinks links_;
  const std::stop_token stop_;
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
