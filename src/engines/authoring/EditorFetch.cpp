/*
 * Builds the editor's live page fetch over the harvest fetchers and turns a fetched page into
 * text. Each request copies the base options and adds its own cookie and site encoding.
 */
#include "engines/authoring/EditorFetch.h"

#include <utility>

#include "harvest/fetch/FetchError.h"
#include "harvest/fetch/InetFetch.h"
#include "harvest/fetch/PageText.h"
#include "harvest/fetch/SocketFetch.h"

namespace qorvane::engines {

PageFetch LivePageFetch(harvest::FetchOptions options) {
  return [base = std::move(options)](const PageRequest& request) -> harvest::FetchedPage {
    // Working on a copy per call keeps the captured options unchanged from one request to the
    // next.
    harvest::FetchOptions forRequest = base;
    forRequest.cookie = request.cookie;
    forRequest.siteEncoding = harvest::SiteEncodingOf(request.bm);
    // Only a FetchError becomes an empty page; any other exception leaves the fetch.
    try {
      return request.route == FetchRoute::SocketWithoutReferer
                 ? harvest::SocketFetchPage(request.address, false, forRequest)
                 : harvest::InetFetchPage(request.address, forRequest);
    } catch (const harvest::FetchError&) {
      return {};
    }
  };
}

std::string FetchPageText(const PageFetch& fetch, const PageRequest& request) {
  const harvest::FetchedPage page = fetch(request);
  // An empty body skips decoding and gives empty text.
  return page.body.empty() ? std::string() : harvest::DecodeFetchedPage(page, request.bm);
}

}  // namespace qorvane::engines
