/*
 * Sets a health check's per-field fills against the engine's stored last check and flags the
 * fields that dropped. FinishEngineCheck loads that last check before keeping the new one, so the
 * two can be compared.
 */
#include "engines/authoring/EngineCheckReport.h"

#include <cstdint>

namespace qorvane::engines {

std::vector<std::string> EngineCheckReport::DroppedCaptions() const {
  std::vector<std::string> captions;
  for (const FieldReport& field : fields) {
    if (field.dropped) {
      captions.push_back(field.now.field.caption);
    }
  }
  return captions;
}

// Without a count before there is nothing to drop from. A field found on no page now is a drop,
// even when nothing was sampled. Example: 6 of 6 before and 2 of 6 now gives 2*6*2 = 24 < 6*6 =
// 36, a drop. 3 of 6 gives 36, exactly half, which is not a drop. The products are in int64, so
// int counts cannot overflow them.
bool FillDropped(int filledBefore, int sampledBefore, int filledNow, int sampledNow) {
  if (filledBefore <= 0 || sampledBefore <= 0) {
    return false;
  }
  if (filledNow <= 0) {
    return true;
  }
  // now / sampledNow < (before / sampledBefore) / 2, without division.
  return std::int64_t{filledNow} * sampledBefore * 2 < std::int64_t{filledBefore} * sampledNow;
}

EngineCheckReport CompareWithPrevious(EngineCheckResult result,
                                      std::optional<StoredCheck> previous) {
  EngineCheckReport report;
  // Fields keep the order of the result's fills. A field missing from the last check keeps
  // filledBefore nullopt and is never marked dropped.
  for (const FieldFill& fill : result.fills) {
    FieldReport field{fill, std::nullopt, false};
    if (previous) {
      if (const auto before = previous->fills.find(fill.field.code);
          before != previous->fills.end()) {
        field.filledBefore = before->second;
        field.dropped = FillDropped(before->second, previous->sampled, fill.filled, result.sampled);
      }
    }
    report.fields.push_back(std::move(field));
  }
  // result is moved only after the loop, which still reads its fills and sampled count.
  report.result = std::move(result);
  report.previous = std::move(previous);
  return report;
}

EngineCheckReport FinishEngineCheck(const store::Stores& stores, int engineId,
                                    EngineCheckResult result, const std::string& checkDate) {
  // The last check is loaded before saving because the save replaces it; loading afterwards would
  // compare the check with itself. A cancelled check is still compared but not kept.
  std::optional<StoredCheck> previous = LoadLastCheck(stores, engineId);
  if (!result.cancelled) {
    SaveCheck(stores, engineId, result, checkDate);
  }
  return CompareWithPrevious(std::move(result), std::move(previous));
}

}  // namespace qorvane::engines
