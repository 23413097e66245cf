#pragma once

#include "harvest/fetch/FetchOptions.h"
#include "harvest/search/HostGate.h"
#include "harvest/search/PageFailure.h"
#include "store/SearchOptions.h"

namespace qorvane::harvest {

// The settings a search reads when it starts: the search part of the running settings and
// the fetch options derived from them.
struct SearchSettings : store::SearchOptions {
  FetchOptions fetch;  // time-out, proxy and cookie file of every fetch
  HostGateSettings hosts;
  RetryPolicy retry;
};

}  // namespace qorvane::harvest
