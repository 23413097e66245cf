/*
 * Fetches an entry's company-page addresses in turn and joins their decoded text, giving up at the
 * first failure, then runs the engine's company template over that text with a sub-page fetcher
 * that checks the stop first. The caller supplies the fetch options, the pause and the stop check.
 */
#include "harvest/search/CompanyPageReading.h"

#include "harvest/fetch/FetchError.h"
#include "harvest/fetch/PageText.h"

namespace qorvane::harvest {
namespace {

// The pause between the fetches of one entry's addresses.
constexpr auto kBetweenAddresses = std::chrono::milliseconds(10);

}  // namespace

EntryPages ReadEntryPages(const EngineJob& job, const std::vector<std::string>& addresses,
                          const FetchOptions& fetching, const FetchPause& pause,
                          const StopCheck& stopped) {
  EntryPages pages;
  // The stop is checked before each address; stopping returns the text gathered so far with no
  // failure.
  for (std::size_t i = 0; i < addresses.size() && !stopped(); ++i) {
    // The pause comes only between addresses: three addresses make two pauses.
    if (i > 0 && !pause(kBetweenAddresses)) {
      break;
    }
    FetchedPage fetched;
    try {
      fetched = job.fetch.Fetch(addresses[i], FetchKind::CompanyPage, fetching);
    } catch (const FetchError& error) {
      // A fetch that throws becomes a page carrying the error text, so it passes the same failure
      // check as a page that was answered.
      fetched.error = error.what();
    }
    if (auto failure = FailureOf(fetched)) {
      // Text from earlier addresses is dropped, so a failure never comes with partial text.
      return {.text = {}, .failure = std::move(failure)};
    }
    // Pieces are appended with no separator between them.
    pages.text += DecodeFetchedPage(fetched, job.bm);
  }
  return pages;
}

Company ExtractEntryCompany(const EngineJob& job, const std::string& firstAddress,
                            const std::string& pageText, const FetchOptions& fetching,
                            const StopCheck& stopped) {
  // A stopped search or an empty text skips the template entirely.
  if (stopped() || pageText.empty()) {
    return {};
  }
  // Captures by reference, which holds only because the lambda is used within the Extract call
  // below.
  const PageFetch fetchSubPage = [&](const std::string& address) {
    if (stopped()) {
      return std::string();
    }
    // Sub-pages are decoded like their company page, so a UTF-8 site stays readable.
    return DecodeFetchedPage(job.fetch.Fetch(address, FetchKind::SubPage, fetching), job.bm);
  };
  try {
    return job.companyTemplate.Extract(pageText, firstAddress, fetchSubPage);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace qorvane::harvest
