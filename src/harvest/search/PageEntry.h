#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "harvest/search/CrawlerProgress.h"
#include "harvest/search/EngineJob.h"

namespace qorvane::harvest {

// One company page (or several joined by "^") handed from a crawler to the extractors.
struct PageEntry {
  int enginePosition = 0;
  int listPage = 0;  // the list page it was found on, of its crawler's current pattern
  std::string address;
  std::shared_ptr<CrawlerProgress> crawler;  // kept alive by the entry
  std::shared_ptr<const EngineJob> job;
  std::string host;  // where its first address goes; its requests wait for the host's permit
  // Tries that failed so far; a failed entry waits in the queue until notBefore.
  int tries = 0;
  std::chrono::steady_clock::time_point notBefore{};
};

}  // namespace qorvane::harvest
