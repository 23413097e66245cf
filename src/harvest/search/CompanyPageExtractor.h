#pragma once

// A company-page extractor: takes entries from the page queue, fetches their pages, matches
// the engine's field templates and hands the records to the result buffer. Any extractor
// takes any engine's entries.

#include <string>
#include <thread>

#include "harvest/template/Company.h"

namespace qorvane::harvest {

class SearchSession;
struct PageEntry;

class CompanyPageExtractor {
 public:
  explicit CompanyPageExtractor(SearchSession& session);
  ~CompanyPageExtractor();
  CompanyPageExtractor(const CompanyPageExtractor&) = delete;
  CompanyPageExtractor& operator=(const CompanyPageExtractor&) = delete;

  void Start();
  void Join();

 private:
  void Execute();
  // Takes one entry and processes it; false when the queue was empty.
  bool TakeAndProcessPage();
  void ProcessPage(const PageEntry& entry);
  Company ExtractCompany(const PageEntry& entry, const std::string& firstAddress,
                         const std::string& pageText) const;

  SearchSession& session_;
  std::thread thread_;
};

}  // namespace qorvane::harvest
