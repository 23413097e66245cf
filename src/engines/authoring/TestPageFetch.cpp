#include "engines/authoring/TestPageFetch.h"

#include "harvest/fetch/FetchError.h"
#include "harvest/fetch/InetFetch.h"
#include "harvest/fetch/PageText.h"
#include "harvest/fetch/SocketFetch.h"

namespace qorvane::engines {

std::string FetchTestPage(const std::string& address, TestFetchMethod method, bool utf8,
                          harvest::FetchOptions options) {
  options.siteEncoding = utf8 ? harvest::SiteEncoding::Utf8 : harvest::SiteEncoding::Cp936;
  std::string bytes;
  try {
    bytes = method == TestFetchMethod::Socket ? harvest::SocketGetPage(address, true, options)
                                              : harvest::InetGetPage(address, options);
  } catch (const harvest::FetchError&) {
    return {};
  }
  return harvest::DecodePage(bytes, utf8 ? 1 : 0);
}

}  // namespace qorvane::engines
