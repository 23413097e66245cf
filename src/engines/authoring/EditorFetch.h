#pragma once

// How the engine editor fetches the pages it tries its templates on. The routines that
// fetch take the fetch as a function, so a window can hand them the real one and run them
// off its thread, and tests a loopback one.

#include <functional>
#include <string>

#include "harvest/fetch/FetchOptions.h"
#include "harvest/fetch/FetchedPage.h"

namespace qorvane::engines {

enum class FetchRoute {
  Library,               // the internet library
  SocketWithoutReferer,  // the hand-written socket request, its referer line empty
};

struct PageRequest {
  std::string address;
  FetchRoute route = FetchRoute::Library;
  std::string cookie;  // the engine's captured cookie
  int bm = 0;          // the site's encoding: 1 UTF-8, otherwise CP936
};

// The page's bytes as they arrived; empty when nothing came back.
using PageFetch = std::function<std::string(const PageRequest& request)>;
// The same with the Content-Type the page came with, for telling its encoding.
using TypedPageFetch = std::function<harvest::FetchedPage(const PageRequest& request)>;

// The real fetch with the program's time-out, proxy and cookie file; a fetch that cannot
// even start gives an empty page.
TypedPageFetch LiveTypedPageFetch(harvest::FetchOptions options);
PageFetch LivePageFetch(harvest::FetchOptions options);

// The request's page as program text, decoded by its encoding.
std::string FetchPageText(const PageFetch& fetch, const PageRequest& request);

}  // namespace qorvane::engines
