#include "engines/authoring/EditorFetch.h"

#include <utility>

#include "harvest/fetch/FetchError.h"
#include "harvest/fetch/InetFetch.h"
#include "harvest/fetch/PageText.h"
#include "harvest/fetch/SocketFetch.h"

namespace qorvane::engines {

PageFetch LivePageFetch(harvest::FetchOptions options) {
  return [base = std::move(options)](const PageRequest& request) -> std::string {
    harvest::FetchOptions forRequest = base;
    forRequest.cookie = request.cookie;
    forRequest.siteEncoding =
        request.bm == 1 ? harvest::SiteEncoding::Utf8 : harvest::SiteEncoding::Cp936;
    try {
      return request.route == FetchRoute::SocketWithoutReferer
                 ? harvest::SocketGetPage(request.address, false, forRequest)
                 : harvest::InetGetPage(request.address, forRequest);
    } catch (const harvest::FetchError&) {
      return {};
    }
  };
}

std::string FetchPageText(const PageFetch& fetch, const PageRequest& request) {
  const std::string bytes = fetch(request);
  return bytes.empty() ? std::string() : harvest::DecodePage(bytes, request.bm);
}

}  // namespace qorvane::engines
