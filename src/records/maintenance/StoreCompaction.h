#pragma once

// Giving the space of deleted records back: the company store is rewritten into a fresh file
// beside it, which then takes its place.

#include <cstdint>
#include <string>

#include "store/Stores.h"

namespace qorvane::records {

struct CompactionResult {
  // Why the store was left as it was; empty when it was compacted.
  std::string failure;
  std::uintmax_t bytesBefore = 0;
  std::uintmax_t bytesAfter = 0;

  bool Done() const { return failure.empty(); }
};

// Rewrites cominfo.jdb without its free pages. The connection is closed meanwhile and open
// again afterwards, whatever happened. A failure (no room, a folder that cannot be written,
// another program using the store) leaves the store file as it was and no temporary file.
CompactionResult CompactCompanyStore(store::Stores& stores);

}  // namespace qorvane::records
