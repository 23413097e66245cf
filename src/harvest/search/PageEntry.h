#pragma once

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
};

}  // namespace qorvane::harvest
