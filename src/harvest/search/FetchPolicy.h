#pragma once

// How the pages of one engine are fetched, decided once when the engine is handed out: list
// and company pages by the socket method when the engine sends a referer (company pages with
// their directory as referer), by the internet library otherwise; sub-pages always by the
// internet library. The engine's cookie goes with every request, and addresses are written in
// the engine's page encoding (UTF-8 for bm 1 and 自动, otherwise CP936).

#include <string>

#include "harvest/fetch/FetchOptions.h"
#include "harvest/fetch/FetchedPage.h"

namespace qorvane::harvest {

enum class FetchKind { ListPage, CompanyPage, SubPage };

class FetchPolicy {
 public:
  FetchPolicy(bool socketForPages, std::string cookie, int bm);

  // Fetches a page; search holds the search's time-out, proxy and stop flag.
  FetchedPage Fetch(const std::string& address, FetchKind kind, const FetchOptions& search) const;

 private:
  bool socketForPages_;
  std::string cookie_;
  SiteEncoding siteEncoding_;
};

}  // namespace qorvane::harvest
