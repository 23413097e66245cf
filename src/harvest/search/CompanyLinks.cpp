/*
 * Turns the links a list template finds on a page into absolute company-page addresses, in page
 * order. Links are dropped, in this order, for another scheme, for holding their rule's exclusion
 * text once resolved, or for being refused by the caller's FirstTimeFilter. With tracing, each
 * found link and each refused duplicate adds a trace line.
 */
#include "harvest/search/CompanyLinks.h"

#include "harvest/address/UrlResolution.h"
#include "harvest/address/UrlScheme.h"

namespace qorvane::harvest {

CompanyLinks CompanyLinksOf(const ListTemplate& listTemplate, const std::string& listAddress,
                            std::string_view page, const FirstTimeFilter& firstTime, bool tracing) {
  CompanyLinks links;
  for (const ListLink& found : listTemplate.Apply(page)) {
    if (tracing) {
      links.trace.push_back("页面：" + found.link);
    }
    // file:, javascript:, data: and mailto: links lead to nothing this program may fetch.
    if (HasOtherScheme(found.link)) {
      continue;
    }
    std::string absolute = ResolveUrl(listAddress, found.link);
    // The exclusion is tested on the resolved address, so relative and absolute links of the same
    // page are treated alike.
    if (!found.exclusion.empty() && absolute.find(found.exclusion) != std::string::npos) {
      continue;
    }
    // The filter is asked last, so it only sees addresses that would otherwise be kept.
    if (!firstTime(absolute)) {
      if (tracing) {
        links.trace.push_back("过滤重复：" + found.link);
      }
      continue;
    }
    links.addresses.push_back(std::move(absolute));
  }
  return links;
}

}  // namespace qorvane::harvest
