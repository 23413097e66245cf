#pragma once

// Where crawlers and extractors report pages that failed for good and pages that failed in
// an earlier search and were fetched now. Every call comes on the owner thread, none after
// the search stopped.

#include <string>

#include "harvest/search/PageFailure.h"

namespace qorvane::harvest {

enum class FailedPageRole { ListPage, CompanyPage };

class FailureReports {
 public:
  virtual ~FailureReports() = default;

  // The page still failed at its last try.
  virtual void PageFailed(int engineId, FailedPageRole role, const std::string& address,
                          const PageFailure& failure, int tries) = 0;
  // A page listed as failed by an earlier search was fetched now.
  virtual void PageRecovered(int engineId, const std::string& address) = 0;
};

}  // namespace qorvane::harvest
