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

void ListPageCrawler::PageProcessed() {
  if (pendingPages_.fetch_sub(1) <= 1) {
    Wake();
  }
}

void ListPageCrawler::Wake() {
  std::lock_guard lock(mutex_);
  wake_.notify_all();
}

void ListPageCrawler::Execute() {
  while (!session_.IsStopped()) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait_for(lock, kRecheck, [this] {
        return session_.IsStopped() || (!session_.IsHeld() && pendingPages_.load() <= 0);
      });
    }
    if (session_.IsStopped()) {
      return;
    }
    if (session_.IsHeld() || pendingPages_.load() > 0) {
      continue;
    }
    if (!AdvanceOnePage()) {
      return;
    }
  }
}

std::string ListPageCrawler::StatusText() const {
  return patternIndex_ == 0 ? std::string("搜索中")
                            : "搜索中[" + std::to_string(patternIndex_) + "]";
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
    const std::string cell = std::to_string(currentPage_) + "/" + std::to_string(pageCount_);
    const std::string status = StatusText();
    const int pageCount = pageCount_;
    session_.OwnerStep([&] {
      session_.UpdateEngineRow(position, [&](store::EngineRow& row) {
        row.engine.PAGECOUNT = pageCount;
        row.pageCell = cell;
        row.status = status;
      });
    });
    return true;
  }
  if (patternIndex_ < static_cast<int>(job_->patterns.size()) - 1) {
    ++patternIndex_;
    currentPage_ = 0;
    completedPage_ = 0;
    const int index = patternIndex_;
    const std::string status = StatusText();
    session_.OwnerStep([&] {
      session_.UpdateEngineRow(position, [&](store::EngineRow& row) {
        row.engine.PageIndex = index;
        row.engine.wcpage = 0;
        row.status = status;
      });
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
    pendingPages_.fetch_add(1);
    std::vector<PageEntry> entries{{position, address, this, job_}};
    if (!session_.OwnerStep([&] { session_.AddPageUrls(std::move(entries)); })) {
      pendingPages_.fetch_sub(1);
    }
    return;
  }
  const std::string page =
      DecodePage(session_.FetchRaw(address, *job_, FetchKind::ListPage), job_->bm);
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
    if (session_.IsVisited(found.link)) {
      if (debugging) {
        trace.push_back("过滤重复：" + found.link);
      }
      continue;
    }
    const std::string absolute = ResolveUrl(address, found.link);
    if (!found.exclusion.empty() && absolute.find(found.exclusion) != std::string::npos) {
      continue;
    }
    if (!session_.MarkVisited(found.link)) {
      if (debugging) {
        trace.push_back("过滤重复：" + found.link);
      }
      continue;
    }
    entries.push_back({position, absolute, this, job_});
  }
  const int count = static_cast<int>(entries.size());
  pendingPages_.fetch_add(count);
  const bool handedOut = session_.OwnerStep([&] {
    for (const std::string& line : trace) {
      session_.LogOnOwner(line);
    }
    session_.AddPageUrls(std::move(entries));
  });
  if (!handedOut) {
    pendingPages_.fetch_sub(count);
  }
}

}  // namespace qorvane::harvest
