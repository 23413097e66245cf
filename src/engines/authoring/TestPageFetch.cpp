/*
 * Fetches the tester's page by the chosen method and decodes it by bm. A failed fetch gives empty
 * text.
 */
#include "engines/authoring/TestPageFetch.h"

#include "harvest/fetch/FetchError.h"
#include "harvest/fetch/InetFetch.h"
#include "harvest/fetch/PageText.h"
#include "harvest/fetch/SocketFetch.h"

namespace qorvane::engines {

std::string FetchTestPage(const std::string& address, TestFetchMethod method, int bm,
                          harvest::FetchOptions options) {
  // The options arrive by value, so the site encoding set from bm changes only this fetch's copy.
  options.siteEncoding = harvest::SiteEncodingOf(bm);
  harvest::FetchedPage page;
  try {
    page = method == TestFetchMethod::Socket ? harvest::SocketFetchPage(address, true, options)
                                             : harvest::InetFetchPage(address, options);
  } catch (const harvest::FetchError&) {
    // Only a FetchError becomes empty text; any other exception reaches the caller.
    return {};
  }
  return harvest::DecodeFetchedPage(page, bm);
}

}  // namespace qorvane::engines
