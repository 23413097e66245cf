/*
 * Tests a page pattern and a list template against the live site. It expands the pattern for pages
 * 1 and 3, fetches both pages and counts the template's matches on each; the last match on page 3
 * becomes the second company link.
 */
#include "engines/wizard/ListTemplateCheck.h"

#include <cstddef>
#include <vector>

#include "harvest/address/UrlComposition.h"
#include "harvest/expr/ExpressionError.h"
#include "harvest/template/Pattern.h"

namespace qorvane::engines {
namespace {

constexpr int kFirstPage = 1;
constexpr int kLaterPage = 3;
constexpr std::size_t kFewestLinks = 4;

// The page of the pattern for the page number; empty when it cannot be made or fetched.
std::string FetchListPage(std::string_view pagePattern, int pageNumber, const PageFetch& fetch,
                          int bm) {
  std::string address;
  try {
    // A page expression that cannot be evaluated throws; that counts as a page that cannot be
    // made, not as an error for the caller.
    address = harvest::ExpandPageUrl(pagePattern, pageNumber);
  } catch (const harvest::ExpressionError&) {
    return {};
  }
  if (address.empty()) {
    return {};
  }
  // Always uses the library route, whatever route the analysed page came through.
  return FetchPageText(fetch,
                       {.address = address, .route = FetchRoute::Library, .cookie = {}, .bm = bm});
}

}  // namespace

std::optional<std::string> CheckListTemplates(std::string_view pagePattern,
                                              std::string_view listTemplate, const PageFetch& fetch,
                                              int bm) {
  const std::string firstPage = FetchListPage(pagePattern, kFirstPage, fetch, bm);
  if (firstPage.empty()) {
    return std::nullopt;
  }
  const std::string laterPage = FetchListPage(pagePattern, kLaterPage, fetch, bm);
  // Equal texts mean the pattern gives the same page for different page numbers.
  if (laterPage.empty() || laterPage == firstPage) {
    return std::nullopt;
  }
  const harvest::Pattern pattern(listTemplate);
  if (pattern.FindAll(firstPage).size() < kFewestLinks) {
    return std::nullopt;
  }
  const std::vector<harvest::Pattern::Match> laterLinks = pattern.FindAll(laterPage);
  if (laterLinks.size() < kFewestLinks) {
    return std::nullopt;
  }
  return std::string(laterLinks.back().whole);
}

}  // namespace qorvane::engines
