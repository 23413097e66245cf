#pragma once

// The SQL that selects the records of a source. Typed texts are only ever bound values;
// column names come from the program's own table, ids are formatted as numbers.

#include <cstdint>
#include <string>
#include <vector>

#include "records/RecordSource.h"
#include "store/Database.h"

namespace qorvane::records {

struct RecordFilter {
  std::string with;  // common table expressions the condition needs, or empty
  std::vector<store::SqlValue> withParams;
  std::string where;  // the condition on table cominfo, never empty
  std::vector<store::SqlValue> whereParams;
};

// The filter of the source; the new-only condition reads the engines' last searches from the
// company store. Throws std::invalid_argument for a condition on a column that is no query
// field or a load date that is no day.
RecordFilter FilterFor(const store::Database& company, const RecordSource& source);

// "with " and the filter's common table expressions, to start its statement; empty without.
std::string WithClause(const RecordFilter& filter);

// The values of the filter's statement: those of its common table expressions, then those
// of its condition.
std::vector<store::SqlValue> FilterParams(const RecordFilter& filter);

// The ids of the source's records in the order of id.
std::vector<std::int64_t> RecordIdsOf(const store::Database& company, const RecordSource& source);

// The text as a LIKE pattern that matches it literally anywhere, with "\" as escape.
std::string ContainsPattern(std::string_view text);

}  // namespace qorvane::records
