#include "harvest/search/ListPageCrawler.h"

#include "harvest/address/UrlResolution.h"
#include "harvest/fetch/PageText.h"
#include "harvest/search/SearchSession.h"
#include "store/EngineCatalogue.h"

namespace qorvane::harvest {
namespace {

// The longest a crawler sleeps before it looks at its conditions again.
constexpr auto kRecheck = std::chrono::milliseconds(100);

}  // namespace

ListPageCrawler::ListPageCrawler(SearchSession& session, std::shared_ptr<const EngineJob> job,
                                 const CrawlerStart& start)
    : session_(session),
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
  while (!session_.IsStopped()) {
    progress_->WaitFor(kRecheck, [this] {
      return session_.IsStopped() || (!session_.IsHeld() && progress_->Pending() <= 0);
    });
    if (session_.IsStopped()) {
      return;
    }
    if (session_.IsHeld() || progress_->Pending() > 0) {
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
    session_.OwnerStep([&] {
      session_.UpdateEngineRow(position, [&](store::EngineRow& row) { row.engine.wcpage = done; });
    });
  }
  if (currentPage_ < pageCount_) {
    ++currentPage_;
    try {
      const std::string address =
          ExpandPageUrl(job_->patterns.at(static_cast<std::size_t>(patternIndex_)), currentPage_);
      if (session_.Debugging()) {
        session_.OwnerStep([&] {
          session_.LogOnOwner("列表页面：" + address);
          session_.LogOnOwner("页面模板：" + job_->listTemplateText);
        });
      }
      AnalyseListPage(address);
    } catch (const std::exception&) {
      // A failing address, fetch or pattern abandons this list page only.
    }
    session_.OwnerStep(
        [&] { session_.ListPageDone(position, currentPage_, pageCount_, patternIndex_); });
    return true;
  }
  if (patternIndex_ < static_cast<int>(job_->patterns.size()) - 1) {
    ++patternIndex_;
    currentPage_ = 0;
    completedPage_ = 0;
    const int index = patternIndex_;
    session_.OwnerStep([&] {
      session_.UpdateEngineRow(position, [&](store::EngineRow& row) {
        row.engine.PageIndex = index;
        row.engine.wcpage = 0;
      });
      session_.SetEngineState(position, EngineSearchState::Searching, index);
    });
    return true;
  }
  session_.OwnerStep([&] { session_.CrawlerFinished(start_.slot, position); });
  return false;
}

void ListPageCrawler::AnalyseListPage(const std::string& address) {
  if (session_.IsStopped()) {
    return;
  }
  session_.RatePause();
  const bool keywordFirstPage = session_.Mode() == SearchMode::Keyword && currentPage_ == 1;
  const int position = start_.enginePosition;
  if (job_->listTemplateText.empty() && !keywordFirstPage) {
    // Without a list template every list page is itself a company page.
    progress_->Handed(1);
    std::vector<PageEntry> entries{{position, address, progress_, job_}};
    if (!session_.OwnerStep([&] { session_.AddPageUrls(std::move(entries)); })) {
      progress_->Withdrawn(1);
    }
    return;
  }
  const std::string page =
      DecodePage(job_->fetch.Fetch(address, FetchKind::ListPage, session_.Fetching()), job_->bm);
  if (keywordFirstPage) {
    pageCount_ = job_->pageCountRule.Apply(page, pageCount_);
  }
  if (page.empty() || job_->listTemplateText.empty() || session_.IsStopped()) {
    return;
  }
  std::vector<PageEntry> entries;
  std::vector<std::string> trace;
  const bool debugging = session_.Debugging();
  for (const ListLink& found : job_->listTemplate.Apply(page)) {
    if (debugging) {
      trace.push_back("页面：" + found.link);
    }
    if (session_.Visited().Contains(found.link)) {
      if (debugging) {
        trace.push_back("过滤重复：" + found.link);
      }
      continue;
    }
    const std::string absolute = ResolveUrl(address, found.link);
    if (!found.exclusion.empty() && absolute.find(found.exclusion) != std::string::npos) {
      continue;
    }
    if (!session_.Visited().Insert(found.link)) {
      if (debugging) {
        trace.push_back("过滤重复：" + found.link);
      }
      continue;
    }
    entries.push_back({position, absolute, progress_, job_});
  }
  const int count = static_cast<int>(entries.size());
  progress_->Handed(count);
  const bool handedOut = session_.OwnerStep([&] {
    for (const std::string& line : trace) {
      session_.LogOnOwner(line);
    }
    session_.AddPageUrls(std::move(entries));
  });
  if (!handedOut) {
    progress_->Withdrawn(count);
  }
}

}  // namespace qorvane::harvest
