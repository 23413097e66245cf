#include "harvest/search/CompanyPageExtractor.h"

#include "base/Strings.h"
#include "harvest/fetch/PageText.h"
#include "harvest/search/SearchSession.h"

namespace qorvane::harvest {
namespace {

// The pause between the fetches of one entry's addresses.
constexpr auto kBetweenAddresses = std::chrono::milliseconds(10);

int RecordCount(const std::string& names) {
  return names.empty() ? 0 : static_cast<int>(text::Split(names, "^").size());
}

}  // namespace

CompanyPageExtractor::CompanyPageExtractor(SearchSession& session) : session_(session) {}

CompanyPageExtractor::~CompanyPageExtractor() {
  Join();
}

void CompanyPageExtractor::Start() {
  thread_ = std::thread([this] { Execute(); });
}

void CompanyPageExtractor::Join() {
  if (thread_.joinable()) {
    thread_.join();
  }
}

void CompanyPageExtractor::Execute() {
  while (!session_.IsStopped()) {
    if (!TakeAndProcessPage()) {
      session_.WaitForQueuedPage();
    }
  }
}

bool CompanyPageExtractor::TakeAndProcessPage() {
  if (session_.IsStopped()) {
    return false;
  }
  session_.RatePause();
  PageEntry entry;
  bool taken = false;
  session_.OwnerStep([&] { taken = session_.TakeQueuedPage(entry); });
  if (!taken) {
    return false;
  }
  ProcessPage(entry);
  return true;
}

void CompanyPageExtractor::ProcessPage(const PageEntry& entry) {
  try {
    if (!session_.IsStopped() && !entry.address.empty()) {
      const std::vector<std::string> addresses = text::Split(entry.address, "^");
      std::string pageText;
      for (std::size_t i = 0; i < addresses.size() && !session_.IsStopped(); ++i) {
        if (i > 0 && !session_.SleepUnlessStopped(kBetweenAddresses)) {
          break;
        }
        pageText += DecodePage(
            entry.job->fetch.Fetch(addresses[i], FetchKind::CompanyPage, session_.Fetching()),
            entry.job->bm);
      }
      if (session_.Debugging()) {
        const std::string trace =
            "匹配的页面：" + entry.address + "\n\r" + std::string(65, '*') + "\r\n" + pageText;
        session_.OwnerStep([&] { session_.LogOnOwner(trace); });
      }
      const Company company = ExtractCompany(entry, addresses.front(), pageText);
      const int count = RecordCount(company.name);
      session_.OwnerStep([&] { session_.AddRecords(entry, company, count); });
    }
  } catch (const std::exception&) {
    // A failing page yields no record; its crawler still goes on below.
  }
  entry.crawler->Processed();
}

Company CompanyPageExtractor::ExtractCompany(const PageEntry& entry,
                                             const std::string& firstAddress,
                                             const std::string& pageText) const {
  if (session_.IsStopped() || pageText.empty()) {
    return {};
  }
  const EngineJob& job = *entry.job;
  const PageFetch fetchSubPage = [&](const std::string& address) {
    if (session_.IsStopped()) {
      return std::string();
    }
    // Sub-pages are decoded like their company page, so a UTF-8 site stays readable.
    return DecodePage(job.fetch.Fetch(address, FetchKind::SubPage, session_.Fetching()), job.bm);
  };
  try {
    return job.companyTemplate.Extract(pageText, firstAddress, fetchSubPage);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace qorvane::harvest
