/*
 * Checks and escapes the address first, so an unfetchable one returns an empty page without
 * starting libcurl. Otherwise it runs one library transfer with the program's agent, up to ten
 * redirects, the cookie file when one is named, and the engine's cookie.
 */
#include "harvest/fetch/InetFetch.h"

#include "harvest/fetch/CurlTransfer.h"
#include "harvest/fetch/FetchAddress.h"

namespace qorvane::harvest {
namespace {

constexpr long kMaxRedirects = 10;

}  // namespace

std::string InetGetPage(const std::string& address, const FetchOptions& options) {
  return InetFetchPage(address, options).body;
}

FetchedPage InetFetchPage(const std::string& address, const FetchOptions& options) {
  const auto target = FetchableAddress(address, options.siteEncoding);
  if (!target) {
    return {};
  }
  CurlTransfer transfer(options, /*systemProxy=*/true);
  transfer.SetAgent(kLibraryAgent);
  transfer.FollowRedirects(kMaxRedirects);
  if (!options.cookieJarFile.empty()) {
    transfer.UseCookieJar(options.cookieJarFile);
  }
  transfer.SetCookie(DropLineBreaks(options.cookie));
  return transfer.Fetch(*target);
}

}  // namespace qorvane::harvest
