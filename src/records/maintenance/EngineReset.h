#pragma once

// Taking stored records away again: one engine's, a category's or the keyword engines'. The
// engines concerned start their next search from the first page.

#include <cstdint>
#include <string>

#include "store/CategoryTree.h"
#include "store/Stores.h"

namespace qorvane::records {

struct ResetResult {
  // Why nothing was changed; empty when the reset was done.
  std::string refusal;
  std::int64_t recordsRemoved = 0;
  int enginesReset = 0;

  bool Done() const { return refusal.empty(); }
};

// Deletes the records the engine found and sets its search back to waiting: state, records
// count, pages done and page reached become 0, and a keyword engine's page count 1 (unknown).
ResetResult ClearEngine(const store::Stores& stores, int engineId);

// Deletes the records of every engine filed under the category (by industry for an industry
// node, by region for any other) and sets the search of the category's list engines back to
// waiting. Refused for a node without a stored category.
ResetResult ResetCategory(const store::Stores& stores, const store::CategoryRecord& category);

// The same for the keyword engines.
ResetResult ResetKeywordEngines(const store::Stores& stores);

}  // namespace qorvane::records
