#pragma once

// When each engine's last search began, read from the stamps its saves left on the records.

#include <cstdint>
#include <string>
#include <vector>

#include "store/Database.h"

namespace qorvane::records {

struct LastSearch {
  std::int64_t engineId = 0;
  std::string since;  // "YYYY-MM-DD HH:MM:SS", the first stamp of the engine's last search
};

// One entry per engine that has stored records, in engine id order.
std::vector<LastSearch> LastSearchStarts(const store::Database& company);

}  // namespace qorvane::records
