#pragma once

// Where a company-page extractor hands the records of a page. Called on the owner thread.

#include "harvest/search/PageEntry.h"
#include "harvest/template/Company.h"

namespace qorvane::harvest {

class RecordSink {
 public:
  virtual ~RecordSink() = default;

  // count records of the company (its fields hold them joined by "^"), from the entry's page.
  virtual void AddRecords(const PageEntry& entry, const Company& company, int count) = 0;
};

}  // namespace qorvane::harvest
