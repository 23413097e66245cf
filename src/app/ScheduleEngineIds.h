#pragma once

// The scheduled engines as the setting TeskEngineId holds them: decimal ids joined by
// commas, never an empty entry nor a comma at either end. The same engine may be listed twice.

#include <string>
#include <string_view>
#include <vector>

#include "store/Stores.h"

namespace qorvane::app {

// The list with the picker's comma-joined ids appended.
std::string AppendEngineIds(std::string_view list, std::string_view added);
// The list without the first entry of that id (and one comma beside it).
std::string RemoveEngineId(std::string_view list, int id);

struct ScheduledEngineRow {
  int id = 0;
  std::string name;
};
// The listed engines that still exist, each once, in the engine store's order (kind,
// region, industry).
std::vector<ScheduledEngineRow> ScheduledEngineRows(const store::Stores& stores,
                                                    std::string_view list);

}  // namespace qorvane::app
