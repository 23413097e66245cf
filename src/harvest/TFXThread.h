#pragma once

// A company-page extractor: takes entries from the page queue, fetches their pages, matches
// the engine's field templates and hands the records to the result buffer. Any extractor
// takes any engine's entries.

#include <string>
#include <thread>

#include "harvest/Company.h"

namespace qorvane::harvest {

class SearchSession;
struct PageEntry;

class TFXThread {
 public:
  explicit TFXThread(SearchSession& session);
  ~TFXThread();
  TFXThread(const TFXThread&) = delete;
  TFXThread& operator=(const TFXThread&) = delete;

  void Start();
  void Join();

 private:
  void Execute();
  // Takes one entry and processes it; false when the queue was empty.
  bool MainFX();
  void CompanyFX(const PageEntry& entry);
  TCompany GetCompany(const PageEntry& entry, const std::string& firstAddress,
                      const std::string& pageText) const;

  SearchSession& session_;
  std::thread thread_;
};

}  // namespace qorvane::harvest
