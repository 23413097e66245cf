#include "engines/wizard/ListAnalysis.h"

#include "engines/wizard/ListTemplateCheck.h"
#include "engines/wizard/ListTemplateGuess.h"
#include "engines/wizard/PageLinks.h"
#include "harvest/address/UrlResolution.h"

namespace qorvane::engines {
namespace {

PageRequest RequestFor(std::string address, FetchRoute route, int bm) {
  return {.address = std::move(address), .route = route, .cookie = {}, .bm = bm};
}

FetchRoute RouteOf(const ListAnalysisSettings& settings) {
  return settings.refererSupport ? FetchRoute::SocketWithoutReferer : FetchRoute::Library;
}

// The analysed page: through the library first, then the socket request.
std::string FetchListPage(const std::string& address, const ListAnalysisSettings& settings,
                          const PageFetch& fetch, const WizardLog& log) {
  std::string page = FetchPageText(fetch, RequestFor(address, RouteOf(settings), settings.bm));
  if (page.empty() && !settings.refererSupport) {
    log("inet方式下载页面失败，尝试socket方式下载...");
    page = FetchPageText(fetch, RequestFor(address, FetchRoute::SocketWithoutReferer, settings.bm));
  }
  return page;
}

std::string FetchCompanyPage(const std::string& address, const std::string& link,
                             const ListAnalysisSettings& settings, const PageFetch& fetch) {
  return FetchPageText(
      fetch, RequestFor(harvest::ResolveUrl(address, link), RouteOf(settings), settings.bm));
}

}  // namespace

std::optional<CompanyPagePair> RunListAnalysis(
    std::string_view address, const ListAnalysisSettings& settings, const PageFetch& fetch,
    const NextPageQuestion& askNextPage, const WizardLog& log, ListAnalysisFindings& findings) {
  const std::string pageAddress(address);
  findings.allTargets.clear();
  log("正在下载页面...");
  const std::string page = FetchListPage(pageAddress, settings, fetch, log);
  if (page.empty()) {
    log("下载页面失败，请检查您输入的网址或网络连接");
    return std::nullopt;
  }
  log("下载页面完成!");
  log("正在分析分类页面,请稍候...!");
  PageLinks found =
      ExtractLinks(page, settings.linkTagsPassedOver, settings.debugMode ? log : WizardLog());
  findings.allTargets = found.allTargets;
  log("分析页面分析完成!");
  log("正在分析企业页面模板,请稍候...");

  ListTemplateGuess guess = GuessListTemplate(found.links, settings.companyNameWords);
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
      CheckListTemplates(findings.pagePattern, findings.listTemplate, fetch, settings.bm);
  if (!lastLink) {
    log("企业列表模板及企业页面模板验证失败");
    return std::nullopt;
  }
  findings.companyLinkB = std::move(*lastLink);
  log("企业列表模板及企业页面模板验证成功!");
  log("正在分析企业信息采集模板...");
  return CompanyPagePair{FetchCompanyPage(pageAddress, findings.companyLinkA, settings, fetch),
                         FetchCompanyPage(pageAddress, findings.companyLinkB, settings, fetch)};
}

}  // namespace qorvane::engines
