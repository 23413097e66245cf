#pragma once

// How the text and the record of one company-page entry are got, the one way both the search's
// extractors and the engine check get them.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "harvest/fetch/FetchOptions.h"
#include "harvest/search/EngineJob.h"
#include "harvest/search/PageFailure.h"
#include "harvest/template/Company.h"

namespace qorvane::harvest {

// Waits the duration between two fetches of one entry; false when the work is to stop instead.
using FetchPause = std::function<bool(std::chrono::milliseconds)>;
// True once the work is to stop.
using StopCheck = std::function<bool()>;

struct EntryPages {
  std::string text;
  std::optional<PageFailure> failure;  // of the first address that failed; no text then
};

// The decoded text of the entry's addresses (its "^"-joined pieces), each fetched as a company
// page, one after the other with a short pause between, or how the first of them failed (a
// fetch that cannot even start fails like one that gets no answer).
EntryPages ReadEntryPages(const EngineJob& job, const std::vector<std::string>& addresses,
                          const FetchOptions& fetching, const FetchPause& pause,
                          const StopCheck& stopped);

// The record the engine's field templates find in the entry's text; sub-pages are fetched
// while not stopped. Any error, and an empty text, give an empty record.
Company ExtractEntryCompany(const EngineJob& job, const std::string& firstAddress,
                            const std::string& pageText, const FetchOptions& fetching,
                            const StopCheck& stopped);

}  // namespace qorvane::harvest
