/*
 * Hands out one shared compiled Pattern per source text, compiling it on the first request while
 * the lock is held. Concurrent callers therefore share one object, and texts that fail to compile
 * are cached as well.
 */
#include "harvest/template/PatternCache.h"

namespace qorvane::harvest {

std::shared_ptr<const Pattern> PatternCache::Get(std::string_view source) {
  const std::lock_guard lock(mutex_);
  if (const auto found = patterns_.find(source); found != patterns_.end()) {
    return found->second;
  }
  auto pattern = std::make_shared<const Pattern>(source);
  patterns_.emplace(std::string(source), pattern);
  return pattern;
}

}  // namespace qorvane::harvest
