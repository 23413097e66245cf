#pragma once

// The company pages a search has handed out, shared by its crawlers: each engine hands out a
// page once, by its resolved address. Engines keep separate sets because each engine stores
// its own records, even of a page another engine harvested.

#include <mutex>
#include <string>
#include <unordered_set>

namespace qorvane::harvest {

class VisitedAddresses {
 public:
  // Adds the engine's address; false when it was there already.
  bool Insert(int engineId, const std::string& address);
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::unordered_set<std::string> keys_;
};

}  // namespace qorvane::harvest
