#pragma once

// A health check set against the engine's check before it. A field dropped when it had a
// value on some sampled page last time and now on none, or when its fill rate (pages with a
// value out of pages sampled) fell below half of last time's.

#include <optional>
#include <string>
#include <vector>

#include "engines/authoring/EngineCheckStore.h"
#include "engines/authoring/EngineHealthCheck.h"
#include "store/Stores.h"

namespace qorvane::engines {

struct FieldReport {
  FieldFill now;
  std::optional<int> filledBefore;  // nullopt: no check before, or the field was not counted
  bool dropped = false;
};

struct EngineCheckReport {
  EngineCheckResult result;
  std::optional<StoredCheck> previous;
  std::vector<FieldReport> fields;

  std::vector<std::string> DroppedCaptions() const;
};

// True when a fill of filledNow out of sampledNow is a drop from filledBefore out of
// sampledBefore.
bool FillDropped(int filledBefore, int sampledBefore, int filledNow, int sampledNow);

EngineCheckReport CompareWithPrevious(EngineCheckResult result,
                                      std::optional<StoredCheck> previous);

// After the check has run: compares it with the engine's last one and, unless it was
// cancelled, keeps it as the last one. Runs on the stores' owner thread; throws StoreError
// when the result cannot be kept.
EngineCheckReport FinishEngineCheck(const store::Stores& stores, int engineId,
                                    EngineCheckResult result, const std::string& checkDate);

}  // namespace qorvane::engines
