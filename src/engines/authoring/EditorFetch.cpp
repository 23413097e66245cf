#include "engines/authoring/EditorFetch.h"

#include <utility>

#include "harvest/fetch/FetchError.h"
#include "harvest/fetch/InetFetch.h"
#include "harvest/fetch/PageText.h"
#include "harvest/fetch/SocketFetch.h"

namespace qorvane::engines {

TypedPageFetch LiveTypedPageFetch(harvest::FetchOptions options) {
  return [base = std::move(options)](const PageRequest& request) -> harvest::FetchedPage {
    harvest::FetchOptions forRequest = base;
    forRequest.cookie = request.cookie;
    forRequest.siteEncoding =
        request.bm == 1 ? harvest::SiteEncoding::Utf8 : harvest::SiteEncoding::Cp936;
    try {
      return request.route == FetchRoute::SocketWithoutReferer
                 ? harvest::SocketFetchPage(request.address, false, forRequest)
                 : harvest::InetFetchPage(request.address, forRequest);
    } catch (const harvest::FetchError&) {
      return {};
    }
  };
}

PageFetch LivePageFetch(harvest::FetchOptions options) {
  return [typed = LiveTypedPageFetch(std::move(options))](const PageRequest& request) {
    return typed(request).body;
  };
}

std::string FetchPageText(const PageFetch& fetch, const PageRequest& request) {
  const std::string bytes = fetch(request);
  return bytes.empty() ? std::string() : harvest::DecodePage(bytes, request.bm);
}

}  // namespace qorvane::engines
