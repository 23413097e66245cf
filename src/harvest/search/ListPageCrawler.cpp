#include "harvest/search/ListPageCrawler.h"

#include "harvest/address/UrlResolution.h"
#include "harvest/address/UrlScheme.h"
#include "harvest/fetch/PageText.h"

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
      completedPage_(start.currentPage),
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
  while (!IsStopped()) {
    progress_->WaitFor(kRecheck, stop_,
                       [this] { return !links_.held.load() && progress_->Pending() <= 0; });
    if (IsStopped()) {
      return;
    }
    if (links_.held.load() || progress_->Pending() > 0) {
      continue;
    }
    if (!AdvanceOnePage()) {
      return;
    }
  }
}

bool ListPageCrawler::AdvanceOnePage() {
  const int position = start_.enginePosition;
  // Every company page of the page begun last has been processed: it counts as done now.
  if (completedPage_ != currentPage_) {
    completedPage_ = currentPage_;
    const int done = completedPage_;
    links_.search.OwnerStep([&] { links_.reports.ListPageCompleted(position, done); });
  }
  if (currentPage_ < pageCount_) {
    ++currentPage_;
    try {
      const std::string address =
          ExpandPageUrl(job_->patterns.at(static_cast<std::size_t>(patternIndex_)), currentPage_);
      if (links_.search.Debugging()) {
        links_.search.OwnerStep([&] {
          links_.search.Log("列表页面：" + address);
          links_.search.Log("页面模板：" + job_->listTemplateText);
        });
      }
      AnalyseListPage(address);
    } catch (const std::exception&) {
      // A failing address, fetch or pattern abandons this list page only.
    }
    links_.search.OwnerStep(
        [&] { links_.reports.ListPageDone(position, currentPage_, pageCount_, patternIndex_); });
    return true;
  }
  if (patternIndex_ < static_cast<int>(job_->patterns.size()) - 1) {
    ++patternIndex_;
    currentPage_ = 0;
    completedPage_ = 0;
    const int index = patternIndex_;
    links_.search.OwnerStep([&] { links_.reports.PatternBegun(position, index); });
    return true;
  }
  links_.search.OwnerStep([&] { links_.reports.CrawlerFinished(start_.slot, position); });
  return false;
}

void ListPageCrawler::AnalyseListPage(const std::string& address) {
  if (IsStopped()) {
    return;
  }
  links_.search.RatePause();
  const bool keywordFirstPage = links_.mode == SearchMode::Keyword && currentPage_ == 1;
  const int position = start_.enginePosition;
  if (job_->listTemplateText.empty() && !keywordFirstPage) {
    // Without a list template every list page is itself a company page.
    HandOut({{position, address, progress_, job_}}, {});
    return;
  }
  const std::string page = DecodePage(
      job_->fetch.Fetch(address, FetchKind::ListPage, links_.search.Fetching()), job_->bm);
  if (keywordFirstPage) {
    pageCount_ = job_->pageCountRule.Apply(page, pageCount_);
  }
  if (page.empty() || job_->listTemplateText.empty() || IsStopped()) {
    return;
  }
  std::vector<PageEntry> entries;
  std::vector<std::string> trace;
  const bool debugging = links_.search.Debugging();
  for (const ListLink& found : job_->listTemplate.Apply(page)) {
    if (debugging) {
      trace.push_back("页面：" + found.link);
    }
    // file:, javascript:, data: and mailto: links lead to nothing this program may fetch.
    if (HasOtherScheme(found.link)) {
      continue;
    }
    const std::string absolute = ResolveUrl(address, found.link);
    if (!found.exclusion.empty() && absolute.find(found.exclusion) != std::string::npos) {
      continue;
    }
    // The same link text means another page in another folder or on another engine's site.
    if (!links_.visited.Insert(job_->engineId, absolute)) {
      if (debugging) {
        trace.push_back("过滤重复：" + found.link);
      }
      continue;
    }
    entries.push_back({position, absolute, progress_, job_});
  }
  HandOut(std::move(entries), trace);
}

void ListPageCrawler::HandOut(std::vector<PageEntry> entries,
                              const std::vector<std::string>& trace) {
  const int count = static_cast<int>(entries.size());
  progress_->Handed(count);
  const bool handedOut = links_.search.OwnerStep([&] {
    for (const std::string& line : trace) {
      links_.search.Log(line);
    }
    links_.reports.HandOut(std::move(entries));
  });
  if (!handedOut) {
    progress_->Withdrawn(count);
  }
}

}  // namespace qorvane::harvest
