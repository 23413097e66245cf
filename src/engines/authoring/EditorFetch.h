#pragma once

// How the engine editor fetches the pages it tries its templates on. The routines that
// fetch take the fetch as a function, so a window can hand them the real one and run them
// off its thread, and tests a loopback one.

#include <functional>
#include <string>

#include "harvest/fetch/FetchOptions.h"
#include "harvest/fetch/FetchedPage.h"
#include "store/Engine.h"

namespace qorvane::engines {

enum class FetchRoute {
  Library,               // the internet library
  SocketWithoutReferer,  // the hand-written socket request, its referer line empty
};

struct PageRequest {
  std::string address;
  FetchRoute route = FetchRoute::Library;
  std::string cookie;            // the engine's captured cookie
  int bm = store::kEncodingGbk;  // the engine's encoding "网站编码"
};

// The page's bytes as they arrived, with the Content-Type that tells their encoding; an empty
// body when nothing came back.
using PageFetch = std::function<harvest::FetchedPage(const PageRequest& request)>;

// The real fetch with the program's time-out, proxy and cookie file; a fetch that cannot
// even start gives an empty page.
PageFetch LivePageFetch(harvest::FetchOptions options);

// The request's page as program text, decoded by its encoding (an automatic engine's page by
// what the page itself says).
std::string FetchPageText(const PageFetch& fetch, const PageRequest& request);

}  // namespace qorvane::engines
