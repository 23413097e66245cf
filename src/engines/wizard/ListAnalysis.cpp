/*
 * Drives one analysis of a list page from its download to the two company pages. Each step writes
 * its result into the caller's findings as soon as it is known, and that result feeds the next
 * step. The decoded page goes to ExtractLinks, the links go to GuessListTemplate and
 * FindListPagePattern, both results go to CheckListTemplates, and the last link that check returns
 * becomes the second company page.
 */
#include "engines/wizard/ListAnalysis.h"

#include "engines/wizard/ListTemplateCheck.h"
#include "engines/wizard/ListTemplateGuess.h"
#include "engines/wizard/PageLinks.h"
#include "harvest/address/UrlResolution.h"
#include "harvest/fetch/PageEncoding.h"
#include "harvest/fetch/PageText.h"
#include "store/Engine.h"

namespace qorvane::engines {
namespace {

PageRequest RequestFor(std::string address, FetchRoute route, int bm) {
  return {.address = std::move(address), .route = route, .cookie = {}, .bm = bm};
}

FetchRoute RouteOf(const ListAnalysisSettings& settings) {
  // With referer support every page of the run comes through the socket request; otherwise it
  // comes through the internet library.
  return settings.refererSupport ? FetchRoute::SocketWithoutReferer : FetchRoute::Library;
}

// The analysed page as it arrived: through the library first, then the socket request. Its
// encoding is not known yet, so characters beyond ASCII in its address go out as CP936, the
// program's traditional encoding.
harvest::FetchedPage FetchListPage(const std::string& address, const ListAnalysisSettings& settings,
                                   const PageFetch& fetch, const WizardLog& log) {
  harvest::FetchedPage page = fetch(RequestFor(address, RouteOf(settings), store::kEncodingGbk));
  // Only a library attempt is retried. With referer support the socket request has already failed,
  // so a second one is not made.
  if (page.body.empty() && !settings.refererSupport) {
    log("inet方式下载页面失败，尝试socket方式下载...");
    page = fetch(RequestFor(address, FetchRoute::SocketWithoutReferer, store::kEncodingGbk));
  }
  return page;
}

std::string FetchCompanyPage(const std::string& address, const std::string& link,
                             const ListAnalysisSettings& settings, const PageFetch& fetch, int bm) {
  // Company links are as written on the page, so each is resolved against the list page's address
  // before it is fetched.
  return FetchPageText(fetch,
                       RequestFor(harvest::ResolveUrl(address, link), RouteOf(settings), bm));
}

}  // namespace

std::optional<CompanyPagePair> RunListAnalysis(
    std::string_view address, const ListAnalysisSettings& settings, const PageFetch& fetch,
    const NextPageQuestion& askNextPage, const WizardLog& log, ListAnalysisFindings& findings) {
  const std::string pageAddress(address);
  // Only allTargets is cleared up front; every other finding keeps an earlier run's value until
  // this run reaches it.
  findings.allTargets.clear();
  log("正在下载页面...");
  const harvest::FetchedPage fetched = FetchListPage(pageAddress, settings, fetch, log);
  if (fetched.body.empty()) {
    log("下载页面失败，请检查您输入的网址或网络连接");
    return std::nullopt;
  }
  log("下载页面完成!");
  const harvest::PageEncoding encoding =
      harvest::DecidePageEncoding(fetched.contentType, fetched.body);
  const int bm = encoding.bm;
  // Stored before any later step can fail, so findings.bm is set whenever the page arrived.
  findings.bm = bm;
  log(harvest::DescribePageEncoding(encoding));
  const std::string page = harvest::DecodePage(fetched.body, bm);
  log("正在分析分类页面,请稍候...!");
  // The log serves as the link trace only in debug mode; otherwise an empty function is passed and
  // ExtractLinks traces nothing.
  PageLinks found =
      ExtractLinks(page, settings.linkTagsPassedOver, settings.debugMode ? log : WizardLog());
  findings.allTargets = found.allTargets;
  log("分析页面分析完成!");
  log("正在分析企业页面模板,请稍候...");

  ListTemplateGuess guess = GuessListTemplate(found.links, settings.companyNameWords);
  // Assigned even when empty, so a failed guess clears an earlier run's template.
  findings.listTemplate = guess.listTemplate;
  if (guess.listTemplate.empty()) {
    log("企业页面模板分析失败!");
    return std::nullopt;
  }
  findings.companyLinkA = guess.companyLink;
  log("企业页面模板分析成功:" + findings.listTemplate);
  log("正在分析企业列表模板,请稍候...");

  findings.pagePattern = FindListPagePattern(pageAddress, found, askNextPage);
  if (findings.pagePattern.empty()) {
    log("企业列表模板分析失败!");
    return std::nullopt;
  }
  log("企业列表模板分析成功:" + findings.pagePattern);
  log("正在验证企业列表模板及企业页面模板,请稍候...");

  std::optional<std::string> lastLink =
      CheckListTemplates(findings.pagePattern, findings.listTemplate, fetch, bm);
  if (!lastLink) {
    log("企业列表模板及企业页面模板验证失败");
    return std::nullopt;
  }
  findings.companyLinkB = std::move(*lastLink);
  log("企业列表模板及企业页面模板验证成功!");
  log("正在分析企业信息采集模板...");
  // A braced list evaluates left to right, so page A is fetched before page B. Both pages use the
  // analysed page's bm.
  return CompanyPagePair{FetchCompanyPage(pageAddress, findings.companyLinkA, settings, fetch, bm),
                         FetchCompanyPage(pageAddress, findings.companyLinkB, settings, fetch, bm)};
}

}  // namespace qorvane::engines
