#include "harvest/search/CompanyPageExtractor.h"

#include <array>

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

CompanyPageExtractor::CompanyPageExtractor(WorkerContext& search, PageQueue& queue,
                                           RecordSink& records)
    : search_(search), queue_(queue), records_(records), stop_(search.StopToken()) {}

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
    if (!TakeAndProcessPage()) {
      queue_.WaitForEntry(kQueueRecheck, stop_);
    }
  }
}

bool CompanyPageExtractor::TakeAndProcessPage() {
  if (IsStopped()) {
    return false;
  }
  search_.RatePause();
  PageEntry entry;
  if (IsStopped() || !queue_.Take(entry)) {
    return false;
  }
  entry.crawler->Taken(entry.listPage);
  ProcessPage(entry);
  return true;
}

void CompanyPageExtractor::ProcessPage(const PageEntry& entry) {
  try {
    if (!IsStopped() && !entry.address.empty()) {
      const std::vector<std::string> addresses = text::Split(entry.address, "^");
      const std::string pageText = ReadEntryPages(
          *entry.job, addresses, search_.Fetching(),
          [this](std::chrono::milliseconds pause) { return search_.SleepUnlessStopped(pause); },
          [this] { return IsStopped(); });
      if (search_.Debugging()) {
        // The address and size only: whole pages would flood the log.
        search_.OwnerPost([&search = search_, trace = "匹配的页面：" + entry.address + " (" +
                                                      std::to_string(pageText.size()) +
                                                      " 字节)"] { search.Log(trace); });
      }
      KeptRecords kept =
          KeepRecords(ExtractEntryCompany(*entry.job, addresses.front(), pageText,
                                          search_.Fetching(), [this] { return IsStopped(); }));
      // The extractor does not wait for the owner thread (which may be storing a batch). The
      // page counts as processed at once, so its crawler can hand out the next list page;
      // the crawler's report that the list page is done is posted after these records, so
      // the owner never sees a list page done before its records are in the list.
      search_.OwnerPost([&records = records_, entry, kept = std::move(kept)] {
        records.AddRecords(entry, kept.company, kept.count);
      });
    }
  } catch (const std::exception&) {
    // A failing page yields no record; its crawler still goes on below.
  }
  entry.crawler->Processed(entry.listPage);
}

}  // namespace qorvane::harvest
