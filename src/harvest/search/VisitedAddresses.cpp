/*
 * Joins engine id and address with a space into one key, so one locked set answers each engine's
 * question separately.
 */
#include "harvest/search/VisitedAddresses.h"

namespace qorvane::harvest {

bool VisitedAddresses::Insert(int engineId, const std::string& address) {
  std::string key = std::to_string(engineId);
  key += ' ';
  key += address;
  std::lock_guard lock(mutex_);
  return keys_.insert(std::move(key)).second;
}

void VisitedAddresses::Clear() {
  std::lock_guard lock(mutex_);
  keys_.clear();
}

}  // namespace qorvane::harvest
