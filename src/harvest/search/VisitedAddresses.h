#pragma once

// The links a search has handed out, shared by its crawlers: a link is handed out once.

#include <mutex>
#include <string>
#include <unordered_set>

namespace qorvane::harvest {

class VisitedAddresses {
 public:
  // Adds the link; false when it was there already.
  bool Insert(const std::string& link);
  bool Contains(const std::string& link) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::unordered_set<std::string> links_;
};

}  // namespace qorvane::harvest
