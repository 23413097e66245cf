#pragma once

#include <string>

#include "harvest/fetch/FetchedPage.h"
#include "harvest/search/EngineJob.h"
#include "harvest/search/WorkerContext.h"

namespace qorvane::harvest {

// Fetches one page of the engine once its host gives a permit, and tells the host how it
// answered. A fetch that cannot even start is a failed page like any other; a search that
// stops while waiting gets an empty page.
FetchedPage FetchWithPermit(WorkerContext& search, const EngineJob& job, const std::string& address,
                            FetchKind kind);

}  // namespace qorvane::harvest
