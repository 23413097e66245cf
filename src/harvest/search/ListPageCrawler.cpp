#include "harvest/search/ListPageCrawler.h"

#include <system_error>
#include <utility>

#include "harvest/fetch/PageText.h"
#include "harvest/search/CompanyLinks.h"
#include "harvest/search/GatedFetch.h"

namespace qorvane::harvest {
namespace {

// The longest a crawler sleeps before it looks at its conditions again.
constexpr auto kRecheck = std::chrono::milliseconds(100);

}  // namespace

ListPageCrawler::ListPageCrawler(const CrawlerLinks& links, std::shared_ptr<const EngineJob> job,
                                 const CrawlerStart& start)
    : links_(links),
      stop_(links.search.StopToken()),
      job_(std::move(job)),
      start_(start),
      pageCount_(start.pageCount),
      currentPage_(start.currentPage),
      patternIndex_(start.patternIndex) {}

ListPageCrawler::~ListPageCrawler() {
  Join();
}

void ListPageCrawler::Start() {
  thread_ = std::thread([this] { Execute(); });
}

void ListPageCrawler::Join() {
  if (thread_.joinable()) {
    Wake();
    thread_.join();
  }
}

void ListPageCrawler::Wake() {
  progress_->Wake();
}

void ListPageCrawler::Execute() {
  Crawl();
  // A page fetched ahead for a stopped search is no page; its fetch ends with the stop.
  ahead_.reset();
  aheadFetcher_.Stop();
}

void ListPageCrawler::Crawl() {
  while (!IsStopped()) {
    if (ShouldFetchAhead()) {
      FetchAhead();
    }
    progress_->WaitFor(kRecheck, stop_, links_.held, HasPageToBegin());
    if (IsStopped()) {
      return;
    }
    ReportCompletedPages();
    if (links_.held.load() || !progress_->ReadyToAdvance(HasPageToBegin())) {
      continue;
    }
    if (!AdvanceOnePage()) {
      return;
    }
  }
}

bool ListPageCrawler::HasPageToBegin() const {
  const int pages = RetryingFailedPages() ? static_cast<int>(start_.retryPages.size()) : pageCount_;
  return !gaveUp_ && currentPage_ < pages;
}

std::string ListPageCrawler::PageAddress(int page) const {
  if (RetryingFailedPages()) {
    return start_.retryPages.at(static_cast<std::size_t>(page - 1)).address;
  }
  return ExpandPageUrl(job_->patterns.at(static_cast<std::size_t>(patternIndex_)), page);
}

void ListPageCrawler::ReportCompletedPages() {
  // Every company page of these list pages and of all before them has been processed.
  // Fetching failed pages again moves no engine's progress.
  if (const std::optional<int> done = progress_->TakeCompletedPages();
      done && !RetryingFailedPages()) {
    Report([position = start_.enginePosition, page = *done](CrawlerReports& reports) {
      reports.ListPageCompleted(position, page);
    });
  }
}

bool ListPageCrawler::AdvanceOnePage() {
  const int position = start_.enginePosition;
  if (HasPageToBegin()) {
    ++currentPage_;
    ListPageLinks found;
    try {
      const std::string address = PageAddress(currentPage_);
      if (links_.search.Debugging()) {
        Log({"列表页面：" + address, "页面模板：" + job_->listTemplateText});
      }
      found = AnalyseListPage(address);
    } catch (const std::exception&) {
      // A failing address, fetch or pattern abandons this list page only.
    }
    if (gaveUp_) {
      // Not begun after all: the engine resumes at this page.
      --currentPage_;
      return true;
    }
    HandOut(std::move(found));
    if (!RetryingFailedPages()) {
      Report([position, page = currentPage_, count = pageCount_, index = patternIndex_](
                 CrawlerReports& reports) { reports.ListPageDone(position, page, count, index); });
    }
    return true;
  }
  if (gaveUp_) {
    Report([slot = start_.slot, position, gaveUp = *gaveUp_](CrawlerReports& reports) {
      reports.CrawlerGaveUp(slot, position, gaveUp.address, gaveUp.failure);
    });
    return false;
  }
  // The pattern's list pages are all done (the crawler was due with none left to begin).
  if (!RetryingFailedPages() && patternIndex_ < static_cast<int>(job_->patterns.size()) - 1) {
    ++patternIndex_;
    currentPage_ = 0;
    const int index = patternIndex_;
    Report([position, index](CrawlerReports& reports) { reports.PatternBegun(position, index); });
    return true;
  }
  Report([slot = start_.slot, position](CrawlerReports& reports) {
    reports.CrawlerFinished(slot, position);
  });
  return false;
}

bool ListPageCrawler::ShouldFetchAhead() const {
  return !ahead_ && !RetryingFailedPages() && progress_->PagesInWork() > 0 && !links_.held.load() &&
         HasPageToBegin() && !job_->listTemplateText.empty();
}

void ListPageCrawler::FetchAhead() {
  PageAhead ahead;
  try {
    ahead.address =
        ExpandPageUrl(job_->patterns.at(static_cast<std::size_t>(patternIndex_)), currentPage_ + 1);
  } catch (const std::exception&) {
    return;  // the page fails again when its turn comes
  }
  progress_->FetchAheadBegun();
  try {
    ahead.page = aheadFetcher_.Run(
        [job = job_, address = ahead.address, &search = links_.search, progress = progress_] {
          // However the fetch ends, the crawler is told it may go on.
          struct Ended {
            CrawlerProgress& progress;
            ~Ended() { progress.FetchAheadEnded(); }
          } ended{*progress};
          search.RatePause();
          return FetchWithPermit(search, *job, address, FetchKind::ListPage);
        });
  } catch (const std::system_error&) {
    progress_->FetchAheadEnded();  // no thread for it: the page is fetched in its turn
    return;
  }
  ahead_ = std::move(ahead);
}

FetchedPage ListPageCrawler::ListPage(const std::string& address) {
  std::optional<PageAhead> ahead = std::exchange(ahead_, std::nullopt);
  // The page's own address, not its number, says whether the page fetched ahead is its page.
  if (ahead && ahead->address == address) {
    return ahead->page.get();
  }
  links_.search.RatePause();
  return FetchWithPermit(links_.search, *job_, address, FetchKind::ListPage);
}

std::optional<FetchedPage> ListPageCrawler::ListPageWithRetries(const std::string& address) {
  WorkerContext& search = links_.search;
  FetchedPage page = ListPage(address);
  for (int tries = 1; !IsStopped(); ++tries) {
    const std::optional<PageFailure> failure = FailureOf(page);
    if (!failure) {
      if (search.FailedBefore(job_->engineId, address)) {
        search.OwnerPost([&failures = links_.failures, id = job_->engineId, address] {
          failures.PageRecovered(id, address);
        });
      }
      return page;
    }
    if (tries > search.Retries().retries) {
      search.OwnerPost(
          [&failures = links_.failures, id = job_->engineId, address, failure = *failure, tries] {
            failures.PageFailed(id, FailedPageRole::ListPage, address, failure, tries);
          });
      gaveUp_ = GaveUp{address, failure->Describe()};
      return std::nullopt;
    }
    if (!search.SleepUnlessStopped(
            search.Retries().PauseBefore(tries, *failure, search.RetryJitter()))) {
      break;
    }
    page = FetchWithPermit(search, *job_, address, FetchKind::ListPage);
  }
  return std::nullopt;
}

ListPageCrawler::ListPageLinks ListPageCrawler::AnalyseListPage(const std::string& address) {
  if (IsStopped()) {
    return {};
  }
  const bool keywordFirstPage = links_.mode == SearchMode::Keyword && currentPage_ == 1;
  const int position = start_.enginePosition;
  const bool companyPage =
      RetryingFailedPages()
          ? !start_.retryPages.at(static_cast<std::size_t>(currentPage_ - 1)).listPage
          : job_->listTemplateText.empty() && !keywordFirstPage;
  if (companyPage) {
    // Without a list template every list page is itself a company page; so is a failed
    // company page fetched again.
    links_.search.RatePause();
    ListPageLinks found;
    found.entries.push_back(
        {position, currentPage_, address, progress_, job_, HostOfAddress(address), 0, {}});
    return found;
  }
  const std::optional<FetchedPage> fetched = ListPageWithRetries(address);
  if (!fetched) {
    return {};
  }
  const std::string page = DecodeFetchedPage(*fetched, job_->bm);
  if (keywordFirstPage) {
    pageCount_ = job_->pageCountRule.Apply(page, pageCount_);
  }
  if (page.empty() || job_->listTemplateText.empty() || IsStopped()) {
    return {};
  }
  // Handed out once per engine by resolved address: the same link text means another page in
  // another folder or on another engine's site.
  CompanyLinks found = CompanyLinksOf(
      job_->listTemplate, address, page,
      [&](const std::string& absolute) { return links_.visited.Insert(job_->engineId, absolute); },
      links_.search.Debugging());
  ListPageLinks links;
  links.trace = std::move(found.trace);
  for (std::string& absolute : found.addresses) {
    std::string host = HostOfAddress(absolute);
    links.entries.push_back(
        {position, currentPage_, std::move(absolute), progress_, job_, std::move(host), 0, {}});
  }
  return links;
}

void ListPageCrawler::HandOut(ListPageLinks found) {
  if (!found.trace.empty()) {
    Log(std::move(found.trace));
  }
  // A list page without links counts too: it is done at once, in its turn. The extractors'
  // own trace of these pages is posted after this one.
  progress_->Handed(currentPage_, static_cast<int>(found.entries.size()));
  if (!found.entries.empty()) {
    links_.queue.Add(std::move(found.entries));
  }
}

void ListPageCrawler::Report(std::function<void(CrawlerReports&)> report) {
  links_.search.OwnerPost(
      [&reports = links_.reports, report = std::move(report)] { report(reports); });
}

void ListPageCrawler::Log(std::vector<std::string> lines) {
  links_.search.OwnerPost([&search = links_.search, lines = std::move(lines)] {
    for (const std::string& line : lines) {
      search.Log(line);
    }
  });
}

}  // namespace qorvane::harvest
