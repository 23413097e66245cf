/*
 * Tries three sources for the next list page in order and stops at the first pattern
 * DerivePagePattern accepts: pager-like links first, then links to the same page, then the user's
 * answer.
 */
#include "engines/wizard/ListPagePattern.h"

#include <algorithm>
#include <array>

#include "engines/wizard/PagePatternDerivation.h"

namespace qorvane::engines {
namespace {

constexpr std::array<std::string_view, 4> kPagerWords{"下页", "2", "3", "下一页"};

bool ReadsLikePager(const PageLink& link) {
  return std::any_of(kPagerWords.begin(), kPagerWords.end(), [&link](std::string_view word) {
    // This is a plain substring test, so a text such as "12" also reads like a pager; a link whose
    // derivation fails simply lets the loop go on.
    return link.text.find(word) != std::string::npos;
  });
}

}  // namespace

std::string FindListPagePattern(std::string_view pageAddress, const PageLinks& found,
                                const NextPageQuestion& askNextPage) {
  for (const PageLink& link : found.links) {
    if (ReadsLikePager(link)) {
      std::string pattern = DerivePagePattern(pageAddress, link.target);
      if (!pattern.empty()) {
        return pattern;
      }
    }
  }
  const std::string pageName = PageNameOf(pageAddress);
  for (const std::string& target : found.allTargets) {
    // E.g. for ".../list.asp" the page name is "list.asp", and a target "list.asp?page=2"
    // continues it.
    if (target.starts_with(pageName) && target != pageName && target != pageAddress) {
      std::string pattern = DerivePagePattern(pageAddress, target);
      if (!pattern.empty()) {
        return pattern;
      }
    }
  }
  return DerivePagePattern(pageAddress, askNextPage());
}

}  // namespace qorvane::engines
