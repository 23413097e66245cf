#pragma once

// Each engine's last health check, kept in the engine store (table enginecheck) so the next
// check can say which fields dropped.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engines/authoring/EngineHealthCheck.h"
#include "store/Stores.h"

namespace qorvane::engines {

struct StoredCheck {
  std::string checkDate;  // "YYYY-MM-DD HH:MM:SS", local time
  int pageCount = 0;
  std::vector<int> listLinks;  // per list page checked
  int sampled = 0;
  std::map<std::string, int> fills;  // cominfo column -> sampled pages with a value
};

// The engine's last check; nullopt when it was never checked.
std::optional<StoredCheck> LoadLastCheck(const store::Stores& stores, int engineId);

// Keeps the result as the engine's last check, in place of the one before; throws StoreError.
void SaveCheck(const store::Stores& stores, int engineId, const EngineCheckResult& result,
               const std::string& checkDate);

}  // namespace qorvane::engines
