#pragma once

// A company-page extractor: takes entries from the page queue, fetches their pages, matches
// the engine's field templates and hands the records to the result buffer. Any extractor
// takes any engine's entries. A page that fails goes back to the queue for a later try, so
// the extractor works on other pages meanwhile; after its last try it is reported as failed.

#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "harvest/search/FailureReports.h"
#include "harvest/search/PageQueue.h"
#include "harvest/search/RecordSink.h"
#include "harvest/search/WorkerContext.h"
#include "harvest/template/Company.h"

namespace qorvane::harvest {

// The number of records in the "^"-joined names of an extracted page.
int RecordCount(std::string_view names);

// The records of an extracted page that are worth keeping, "^"-joined again as extracted:
// every value without control characters other than tab, CR and LF, and no record whose
// name is then empty.
struct KeptRecords {
  Company company;
  int count = 0;
};
KeptRecords KeepRecords(const Company& extracted);

// Whether any field of the record has a value.
bool HasAnyValue(const Company& company);

class CompanyPageExtractor {
 public:
  // The queue belongs to the owner thread: entries are taken in owner-thread steps.
  CompanyPageExtractor(WorkerContext& search, PageQueue& queue, RecordSink& records,
                       FailureReports& failures);
  ~CompanyPageExtractor();
  CompanyPageExtractor(const CompanyPageExtractor&) = delete;
  CompanyPageExtractor& operator=(const CompanyPageExtractor&) = delete;

  void Start();
  void Join();

 private:
  void Execute();
  bool IsStopped() const { return stop_.stop_requested(); }
  // Takes one entry and processes it, or waits a little for one.
  void TakeAndProcessPage();
  // Processes the entry under its host's permit; false when it went back for another try.
  bool ProcessPage(PageEntry& entry, const HostGate::Permit& permit);
  // The entry failed: back to the queue while it has tries left, else reported.
  bool HandleFailure(PageEntry& entry, const PageFailure& failure);

  WorkerContext& search_;
  PageQueue& queue_;
  RecordSink& records_;
  FailureReports& failures_;
  const std::stop_token stop_;
  std::thread thread_;
};

}  // namespace qorvane::harvest
