#include "harvest/search/CompanyPageExtractor.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/Strings.h"
#include "harvest/search/CompanyPageReading.h"
#include "harvest/template/TemplateText.h"

namespace qorvane::harvest {
namespace {

// The longest an idle extractor waits before it looks at the queue again.
constexpr auto kQueueRecheck = std::chrono::milliseconds(100);

// Control characters other than tab, CR and LF are no text: a binary page is full of them.
std::string WithoutControlCharacters(std::string_view value) {
  std::string kept;
  kept.reserve(value.size());
  for (const char c : value) {
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\r' || c == '\n') {
      kept.push_back(c);
    }
  }
  return kept;
}

constexpr std::array kRecordFields{
    &Company::name,  &Company::lxr, &Company::zw,       &Company::jyfw,
    &Company::tel,   &Company::fax, &Company::address,  &Company::mobile,
    &Company::email, &Company::url, &Company::postcode, &Company::jj,
};

}  // namespace

int RecordCount(std::string_view names) {
  std::vector<std::string> pieces = text::Split(names, "^");
  // A closing "^" ends the last record; it does not open another one.
  if (pieces.back().empty()) {
    pieces.pop_back();
  }
  return static_cast<int>(pieces.size());
}

KeptRecords KeepRecords(const Company& extracted) {
  KeptRecords kept;
  kept.company.notefrom = extracted.notefrom;
  const int count = RecordCount(extracted.name);
  for (int k = 0; k < count; ++k) {
    if (WithoutControlCharacters(PickPart(extracted.name, "^", k)).empty()) {
      continue;
    }
    const auto keep = [&](const std::string& from, std::string& into) {
      if (kept.count > 0) {
        into += '^';
      }
      into += WithoutControlCharacters(PickPart(from, "^", k));
    };
    for (const auto field : kRecordFields) {
      keep(extracted.*field, kept.company.*field);
    }
    for (std::size_t i = 0; i < extracted.cs.size(); ++i) {
      keep(extracted.cs[i], kept.company.cs[i]);
    }
    ++kept.count;
  }
  return kept;
}

bool HasAnyValue(const Company& company) {
  return std::any_of(kRecordFields.begin(), kRecordFields.end(),
                     [&](const auto field) { return !(company.*field).empty(); }) ||
         std::any_of(company.cs.begin(), company.cs.end(),
                     [](const std::string& value) { return !value.empty(); });
}

CompanyPageExtractor::CompanyPageExtractor(WorkerContext& search, PageQueue& queue,
                                           RecordSink& records, FailureReports& failures)
    : search_(search),
      queue_(queue),
      records_(records),
      failures_(failures),
      stop_(search.StopToken()) {}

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
  while (!IsStopped()) {
    TakeAndProcessPage();
  }
}

void CompanyPageExtractor::TakeAndProcessPage() {
  search_.RatePause();
  if (IsStopped()) {
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  PageEntry entry;
  const PageQueue::Taken taken = queue_.Take(entry, now);
  if (!taken.taken) {
    const auto untilDue = taken.wakeAt == PageQueue::TimePoint::max()
                              ? kQueueRecheck
                              : std::chrono::ceil<std::chrono::milliseconds>(taken.wakeAt - now);
    queue_.WaitForChange(taken.seen,
                         std::clamp(untilDue, std::chrono::milliseconds(1), kQueueRecheck), stop_);
    return;
  }
  if (entry.tries == 0) {
    entry.crawler->Taken(entry.listPage);
  }
  if (ProcessPage(entry, taken.permit)) {
    entry.crawler->Processed(entry.listPage);
  }
}

bool CompanyPageExtractor::ProcessPage(PageEntry& entry, const HostGate::Permit& permit) {
  std::optional<PageFailure> failure;
  // However the page ends, its host learns how it answered.
  struct PermitBack {
    HostGate& hosts;
    const HostGate::Permit& permit;
    const std::optional<PageFailure>& failure;
    ~PermitBack() { hosts.Done(permit, {failure}); }
  };
  try {
    PermitBack back{search_.Hosts(), permit, failure};
    if (IsStopped() || entry.address.empty()) {
      return true;
    }
    const std::vector<std::string> addresses = text::Split(entry.address, "^");
    EntryPages pages = ReadEntryPages(
        *entry.job, addresses, search_.Fetching(),
        [this](std::chrono::milliseconds pause) { return search_.SleepUnlessStopped(pause); },
        [this] { return IsStopped(); });
    if (pages.failure) {
      failure = std::move(pages.failure);
    } else {
      if (search_.Debugging()) {
        // The address and size only: whole pages would flood the log.
        search_.OwnerPost([&search = search_, trace = "匹配的页面：" + entry.address + " (" +
                                                      std::to_string(pages.text.size()) +
                                                      " 字节)"] { search.Log(trace); });
      }
      KeptRecords kept =
          KeepRecords(ExtractEntryCompany(*entry.job, addresses.front(), pages.text,
                                          search_.Fetching(), [this] { return IsStopped(); }));
      // The extractor does not wait for the owner thread (which may be storing a batch). The
      // page counts as processed at once, so its crawler can hand out the next list page;
      // the crawler's report that the list page is done is posted after these records, so
      // the owner never sees a list page done before its records are in the list.
      search_.OwnerPost([&records = records_, entry, kept = std::move(kept)] {
        records.AddRecords(entry, kept.company, kept.count);
      });
      if (search_.FailedBefore(entry.job->engineId, entry.address)) {
        search_.OwnerPost([&failures = failures_, id = entry.job->engineId,
                           address = entry.address] { failures.PageRecovered(id, address); });
      }
    }
  } catch (const std::exception&) {
    // A failing page yields no record; its crawler still goes on.
  }
  return !failure || IsStopped() || HandleFailure(entry, *failure);
}

bool CompanyPageExtractor::HandleFailure(PageEntry& entry, const PageFailure& failure) {
  ++entry.tries;
  const RetryPolicy& retries = search_.Retries();
  if (entry.tries <= retries.retries) {
    entry.notBefore = std::chrono::steady_clock::now() +
                      retries.PauseBefore(entry.tries, failure, search_.RetryJitter());
    queue_.Retry(std::move(entry));
    return false;
  }
  search_.OwnerPost([&failures = failures_, id = entry.job->engineId, address = entry.address,
                     failure, tries = entry.tries] {
    failures.PageFailed(id, FailedPageRole::CompanyPage, address, failure, tries);
  });
  return true;
}

}  // namespace qorvane::harvest
