#pragma once

#include "harvest/fetch/FetchOptions.h"

namespace qorvane::harvest {

// The settings a search reads when it starts.
struct SearchSettings {
  int maxSearch = 5;        // crawler slots
  int maxThread = 10;       // extractors
  int autoSaveCount = 200;  // 0: never save during the search
  bool pauseOn = false;     // rate pause
  int pauseAfterRecords = 100;
  int pauseSeconds = 20;
  bool afterSearchActionOn = true;
  int afterSearchActionIndex = 0;
  FetchOptions fetch;  // time-out, proxy and cookie file of every fetch
};

}  // namespace qorvane::harvest
