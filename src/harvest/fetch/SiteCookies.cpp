/*
 * Picks the browser cookies a request would carry and joins them into one Cookie text, and trims
 * such text back to whole pairs. CookieTextFor tests each cookie's domain and path against the
 * address's lower-cased host and path, keeping the given order. CapturedCookieText drops a result
 * that is too long. WholeCookiesWithin cuts at a "; " separator.
 */
#include "harvest/fetch/SiteCookies.h"

#include "base/Strings.h"
#include "harvest/address/UrlParts.h"

namespace qorvane::harvest {
namespace {

constexpr std::string_view kSeparator = "; ";

bool DomainMatches(std::string_view domain, const std::string& host) {
  const bool withSubHosts = domain.starts_with('.');
  const std::string bare = text::ToLowerAscii(withSubHosts ? domain.substr(1) : domain);
  if (bare.empty()) {
    return false;
  }
  return host == bare || (withSubHosts && host.ends_with("." + bare));
}

// The cookie's path is the request path or one of its folders.
bool PathMatches(std::string_view cookiePath, std::string_view requestPath) {
  if (cookiePath.empty() || cookiePath == "/") {
    return true;
  }
  if (!requestPath.starts_with(cookiePath)) {
    return false;
  }
  // A path prefix must end at a folder or query boundary. For example, "/shop" matches "/shop",
  // "/shop/x" and "/shop?id=1", but not "/shopping".
  return requestPath.size() == cookiePath.size() || cookiePath.ends_with('/') ||
         requestPath[cookiePath.size()] == '/' || requestPath[cookiePath.size()] == '?';
}

}  // namespace

std::string CookieTextFor(const std::vector<BrowserCookie>& cookies, std::string_view address) {
  const UrlSplit split = SplitUrl(address);
  const std::string host = text::ToLowerAscii(split.host);
  // An empty path is taken as "/", so cookies for the whole site or for "/" still match.
  const std::string_view path = split.path.empty() ? std::string_view("/") : split.path;
  std::string joined;
  for (const BrowserCookie& cookie : cookies) {
    if (!DomainMatches(cookie.domain, host) || !PathMatches(cookie.path, path)) {
      continue;
    }
    if (!joined.empty()) {
      joined += kSeparator;
    }
    joined += cookie.name + "=" + cookie.value;
  }
  return joined;
}

std::string CapturedCookieText(const std::vector<BrowserCookie>& cookies,
                               std::string_view address) {
  std::string joined = CookieTextFor(cookies, address);
  // Only a length below the limit is kept: 499 bytes is kept, while 500 yields empty.
  return joined.size() < kCapturedCookieLimit ? joined : std::string();
}

std::string WholeCookiesWithin(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) {
    return std::string(text);
  }
  std::size_t kept = 0;
  std::size_t next = text.find(kSeparator);
  // kept ends at the last separator at or before maxBytes. For example, "a=1; b=2; c=3" with
  // maxBytes 9 has separators at 3 and 8, giving "a=1; b=2". If the first pair alone is too long,
  // the result is empty.
  while (next != std::string_view::npos && next <= maxBytes) {
    kept = next;
    next = text.find(kSeparator, next + kSeparator.size());
  }
  return std::string(text.substr(0, kept));
}

}  // namespace qorvane::harvest
