#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "harvest/fetch/CookieWriteBack.h"
#include "store/Engine.h"

namespace qorvane::harvest {

// Largest page body kept, counted after decompression; a longer body is cut there.
inline constexpr std::size_t kDefaultPageCap = std::size_t{16} * 1024 * 1024;

// How a site writes characters beyond ASCII in its addresses: in its page encoding, percent-
// encoded byte by byte.
enum class SiteEncoding { Cp936, Utf8 };

// The address encoding of an engine's encoding bm (store::EngineEncoding). An automatic engine
// knows a page's encoding only once it arrived, so its addresses go out as UTF-8, the way
// browsers send them.
inline SiteEncoding SiteEncodingOf(int bm) {
  return bm == store::kEncodingUtf8 || bm == store::kEncodingAuto ? SiteEncoding::Utf8
                                                                  : SiteEncoding::Cp936;
}

// What one page fetch needs from the running program. Nothing here is changed by a fetch;
// copies share one CookieWriteBack.
struct FetchOptions {
  // Bounds the whole fetch (connection, head and body); 0 leaves only the per-read limits.
  int timeoutSeconds = 30;
  // The program's own proxy; empty means the system proxy (library fetch) or a direct
  // connection (socket fetch). A port of 0 or less means 1080.
  std::string proxyHost;
  int proxyPort = 0;
  // Cookie file read and written by the library fetch; empty keeps no cookies.
  std::string cookieJarFile;
  CookieWriteBack cookieWriteBack;
  // The engine's captured cookie text, sent with every request when not empty.
  std::string cookie;
  // When set and true, a running fetch stops within a fraction of a second.
  const std::atomic<bool>* stop = nullptr;
  std::size_t pageCap = kDefaultPageCap;
  SiteEncoding siteEncoding = SiteEncoding::Utf8;
};

}  // namespace qorvane::harvest
