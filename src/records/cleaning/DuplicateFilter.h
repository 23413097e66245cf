#pragma once

// Deleting stored records that repeat the value of one field: in each group of equal values
// within the range the record with the lowest id stays.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/cleaning/CleaningProgress.h"
#include "records/cleaning/CleaningRange.h"
#include "store/Stores.h"

namespace qorvane::records {

struct FieldChoice {
  std::string caption;
  std::string column;
};

// The rows of fieldcaption (engine store) whose tablename is 'cominfo' and comname is a
// cominfo text column, in table (id) order: what the field list shows.
std::vector<FieldChoice> DuplicateFieldChoices(const store::Stores& stores);

// True for a text column of cominfo (its name in any letter case).
bool IsCompanyTextColumn(std::string_view column);

struct DuplicateFilterOptions {
  std::string column;  // a text column of cominfo; anything else throws std::invalid_argument
  CleaningRange range;
  // Compare the values as the contact normalisers clean them (e-mail, telephone, fax,
  // mobile and web address; the other columns compare as stored either way).
  bool normalised = false;
};

struct DuplicateFilterResult {
  std::int64_t groups = 0;   // groups found; 0 when cancelled
  std::int64_t removed = 0;  // records actually deleted; 0 when cancelled
  bool cancelled = false;
};

// Null and empty text are one value; otherwise values compare exactly as stored (letter case
// and blanks count) unless normalised. The repeats of each group are noted first, then
// deleted together in one transaction, so a cancel at any point leaves every record in place.
// Progress: "正在查询重复记录", then "正在查询：i/n" over the groups and again over the records
// to delete, then "正在统计名录数量：i/n". When records were removed, every engine that had
// records in the range gets its resultcount set to the records it now holds.
DuplicateFilterResult FilterDuplicates(const store::Stores& stores,
                                       const DuplicateFilterOptions& options,
                                       CleaningProgress& progress);

}  // namespace qorvane::records
