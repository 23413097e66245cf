/*
 * Copies the search's fetch options, adds the engine's cookie and site encoding, and picks the
 * fetch method for each kind of page.
 */
#include "harvest/search/FetchPolicy.h"

#include "harvest/fetch/InetFetch.h"
#include "harvest/fetch/SocketFetch.h"

namespace qorvane::harvest {

FetchPolicy::FetchPolicy(bool socketForPages, std::string cookie, int bm)
    : socketForPages_(socketForPages),
      cookie_(std::move(cookie)),
      siteEncoding_(SiteEncodingOf(bm)) {}

FetchedPage FetchPolicy::Fetch(const std::string& address, FetchKind kind,
                               const FetchOptions& search) const {
  // Works on a copy, so the search's shared options stay unchanged.
  FetchOptions options = search;
  options.cookie = cookie_;
  options.siteEncoding = siteEncoding_;
  // Sub-pages always go through InetFetchPage; the bool tells the socket fetch whether the page is
  // a company page.
  if (kind != FetchKind::SubPage && socketForPages_) {
    return SocketFetchPage(address, kind == FetchKind::CompanyPage, options);
  }
  return InetFetchPage(address, options);
}

}  // namespace qorvane::harvest
