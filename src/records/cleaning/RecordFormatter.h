#pragma once

// Rewriting the contact values of stored records in place: telephone and fax numbers into a
// layout, e-mail and web addresses in lower case, and the contact normalisers.

#include <cstdint>
#include <string>

#include "records/cleaning/CleaningProgress.h"
#include "records/cleaning/CleaningRange.h"
#include "store/Stores.h"

namespace qorvane::records {

struct FormatOptions {
  std::string telLayout;  // one of NumberLayouts(); empty: tel untouched
  std::string faxLayout;
  bool lowerEmail = false;
  bool lowerUrl = false;
  bool normalise = false;  // the contact normalisers on email, tel, fax, mobile, url
  CleaningRange range;

  bool AnyChosen() const;
};

struct FormatResult {
  std::int64_t read = 0;
  std::int64_t written = 0;
  bool cancelled = false;
};

// Per record the normalisers come first (a mobile number found in tel fills an empty
// mobile), then the layouts (applied to each "^"-joined number), then lower-casing. A record
// is written only when a value changed, and only its changed columns. Records are committed
// a thousand at a time, so a cancel leaves each record untouched or fully written.
FormatResult FormatRecords(const store::Stores& stores, const FormatOptions& options,
                           CleaningProgress& progress);

}  // namespace qorvane::records
