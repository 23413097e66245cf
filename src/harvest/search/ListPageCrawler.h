#pragma once

// A list-page crawler: walks the list pages of one engine and hands every new company-page
// address to the extractors. It begins the next list page once the extractors have taken
// every company page of the current one, so they do not run dry at a list page's end, with
// at most two list pages in work; a list page counts as done when its company pages and
// those of every page before it are processed. The next list page is fetched ahead on a
// thread of the crawler's own while the current one is in work. A list page that fails is
// tried again after growing pauses; one that still fails ends the engine's crawl for this
// search once the pages before it are done, so its progress stays before that page.

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "base/SerialWorker.h"
#include "harvest/search/CrawlerProgress.h"
#include "harvest/search/CrawlerReports.h"
#include "harvest/search/EngineJob.h"
#include "harvest/search/FailureReports.h"
#include "harvest/search/PageQueue.h"
#include "harvest/search/SearchMode.h"
#include "harvest/search/VisitedAddresses.h"
#include "harvest/search/WorkerContext.h"

namespace qorvane::harvest {

// A page that failed in an earlier search, to be fetched again.
struct RetryPage {
  std::string address;
  bool listPage = false;  // its company links are followed; otherwise it is a company page
};

struct CrawlerStart {
  int slot = 0;
  int enginePosition = 0;
  int pageCount = 0;    // the engine's PAGECOUNT
  int currentPage = 0;  // the engine's wcpage: the last list page done
  int patternIndex = 0;
  std::vector<RetryPage> retryPages;  // what a search of failed pages fetches instead
};

// What a crawler uses of its search.
struct CrawlerLinks {
  WorkerContext& search;
  CrawlerReports& reports;        // posted to the owner thread, never waited for
  FailureReports& failures;       // likewise
  PageQueue& queue;               // entries go in straight from the crawler's thread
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
  void Crawl();
  bool IsStopped() const { return stop_.stop_requested(); }
  // The company pages found on one list page, and the debug trace of finding them.
  struct ListPageLinks {
    std::vector<PageEntry> entries;
    std::vector<std::string> trace;
  };

  bool HasPageToBegin() const;
  bool RetryingFailedPages() const { return links_.mode == SearchMode::RetryFailed; }
  // The address of list page `page` (from 1): of the current pattern, or the failed page.
  std::string PageAddress(int page) const;
  // Reports the list pages whose company pages are all processed, in order.
  void ReportCompletedPages();
  // One step: the next list page, the next pattern, or the end. False when the crawler ends.
  bool AdvanceOnePage();
  ListPageLinks AnalyseListPage(const std::string& address);
  // The next list page may be fetched ahead: the current one's company pages are in work and
  // the next page would be fetched from the same pattern.
  bool ShouldFetchAhead() const;
  void FetchAhead();
  // The page, fetched ahead or now; throws what the fetch threw.
  FetchedPage ListPage(const std::string& address);
  // The page once it did not fail, or nullopt when its last try failed too (reported, and the
  // crawler gives up) or the search stopped.
  std::optional<FetchedPage> ListPageWithRetries(const std::string& address);
  // Hands the current list page's entries to the page queue after their trace lines.
  void HandOut(ListPageLinks found);
  // Posts a report or debug-log lines to the owner thread without waiting for it: the
  // crawler goes on while the owner stores a batch.
  void Report(std::function<void(CrawlerReports&)> report);
  void Log(std::vector<std::string> lines);

  const CrawlerLinks links_;
  const std::stop_token stop_;
  const std::shared_ptr<const EngineJob> job_;
  const CrawlerStart start_;
  int pageCount_;
  int currentPage_;  // the list page begun last
  int patternIndex_;
  // The list page whose last try failed, and how: the crawler begins no page after it.
  struct GaveUp {
    std::string address;
    std::string failure;
  };
  std::optional<GaveUp> gaveUp_;

  // A list page fetched while the previous one's company pages are in work.
  struct PageAhead {
    std::string address;
    std::future<FetchedPage> page;
  };
  std::optional<PageAhead> ahead_;
  // Fetches ahead on one thread for the crawler's life, so the list pages share a connection.
  SerialWorker aheadFetcher_;

  // Shared with the entries it handed out, which may outlive the crawler.
  const std::shared_ptr<CrawlerProgress> progress_ = std::make_shared<CrawlerProgress>();
  std::thread thread_;
};

}  // namespace qorvane::harvest
