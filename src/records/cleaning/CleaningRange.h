#pragma once

// Which stored records a cleaning run works on: all of them, one engine's, or a category's.

#include <cstdint>
#include <string>
#include <vector>

#include "store/Stores.h"

namespace qorvane::records {

struct CleaningRange {
  enum class Kind { All, Engine, Category };
  Kind kind = Kind::All;
  int engineId = 0;    // for Engine
  int regionId = 0;    // for Category: > 0 a region category
  int industryId = 0;  // for Category: > 0 an industry category; both -1: the keyword engines
};

// The ids of the engines a Category range covers, read from the engine store (engine.hy =
// industry id, else engine.dq = region id, else bz = 1 when both are -1); empty for other
// kinds and for a category range that names no category.
std::vector<std::int64_t> CategoryEngineIds(const store::Stores& stores,
                                            const CleaningRange& range);

// The condition that keeps a cominfo query inside the range, to follow "where 1=1": empty
// for all records and for a category range that names no category. Records without an
// engine (engineid 0) belong to every category.
std::string RangeCondition(const store::Stores& stores, const CleaningRange& range);

}  // namespace qorvane::records
