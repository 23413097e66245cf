#include "harvest/search/VisitedAddresses.h"

namespace qorvane::harvest {

bool VisitedAddresses::Insert(const std::string& link) {
  std::lock_guard lock(mutex_);
  return links_.insert(link).second;
}

bool VisitedAddresses::Contains(const std::string& link) const {
  std::lock_guard lock(mutex_);
  return links_.contains(link);
}

void VisitedAddresses::Clear() {
  std::lock_guard lock(mutex_);
  links_.clear();
}

}  // namespace qorvane::harvest
