/*
 * Wraps one fetch between HostGate Acquire and Done, so every page counts toward its host's pause
 * and failure tally.
 */
#include "harvest/search/GatedFetch.h"

#include "harvest/fetch/FetchError.h"
#include "harvest/search/PageFailure.h"

namespace qorvane::harvest {

FetchedPage FetchWithPermit(WorkerContext& search, const EngineJob& job, const std::string& address,
                            FetchKind kind) {
  const std::optional<HostGate::Permit> permit =
      search.Hosts().Acquire(HostOfAddress(address), search.StopToken());
  if (!permit) {
    // When the search stops before a permit arrives, the result is an empty page, and Done is not
    // called because no permit is held.
    return {};
  }
  FetchedPage page;
  try {
    page = job.fetch.Fetch(address, kind, search.Fetching());
  } catch (const FetchError& error) {
    page.error = error.what();
  }
  // Called even when the fetch threw, so the host's running count always goes back down.
  search.Hosts().Done(*permit, {FailureOf(page)});
  return page;
}

}  // namespace qorvane::harvest
