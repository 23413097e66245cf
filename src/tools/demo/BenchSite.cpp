/*
 * Generates the bench directory one company number at a time. Each company becomes a company page
 * in the table layout, padded with a shared block of navigation links. Every 20 companies also
 * close a list page that links them, with a next-page link on all but the last. BenchEngine
 * describes an engine that walks those list pages by number and reads the company pages with the
 * table templates.
 */
#include "tools/demo/BenchSite.h"

#include <array>
#include <string>
#include <string_view>

#include "tools/demo/DemoCompany.h"
#include "tools/demo/DemoSite.h"
#include "tools/demo/ListPage.h"
#include "tools/demo/PageWriter.h"
#include "tools/demo/TableLayout.h"

namespace qorvane::demo {
namespace {

constexpr int kBenchEngineId = 9901;
constexpr PageEncoding kEncoding = PageEncoding::kGb2312;
constexpr std::size_t kFillerBytes = std::size_t{10} * 1024;

constexpr std::array<std::string_view, 12> kNavigation = {
    "机械设备", "电子电工", "纺织皮革", "化工塑料", "建筑建材", "食品饮料",
    "五金工具", "印刷包装", "医药保健", "家居用品", "交通运输", "商务服务",
};

// The navigation every company page of a big directory carries, made once in CP936, so a
// page costs little more than copying it.
const std::string& EncodedFiller() {
  // Built once on the first call and kept for the program's life. The loop adds links until the
  // block reaches 10 KB: the first twelve carry the bare trade word, later ones have "供应" added.
  static const std::string filler = [] {
    PageWriter page(kEncoding);
    page.Line("<div class=\"nav\">");
    for (int i = 0; page.Size() < kFillerBytes; ++i) {
      const std::string_view word = kNavigation[static_cast<std::size_t>(i) % kNavigation.size()];
      page.Add("<a href=\"/hy/")
          .Add(std::to_string(100 + i))
          .Add(".htm\" class=\"hy\">")
          .Add(word)
          .Add(i < static_cast<int>(kNavigation.size()) ? "" : "供应")
          .Line("</a>");
    }
    page.Line("</div>");
    return page.Take();
  }();
  return filler;
}

std::string CompanyFile(int number) {
  return "com/" + std::to_string(number) + ".htm";
}

std::string ListFile(int page) {
  return "list_" + std::to_string(page) + ".htm";
}

}  // namespace

int BenchListPageCount(int companies) {
  // Rounds up: 45 companies make (45 + 19) / 20 = 3 list pages and 40 make 2. Zero or a negative
  // count makes none.
  return companies <= 0 ? 0 : (companies + kBenchLinksPerList - 1) / kBenchLinksPerList;
}

std::vector<DemoPage> GenerateBenchSite(int companies) {
  const int listPages = BenchListPageCount(companies);
  const std::string contentType = ContentTypeOf(kEncoding);
  const TablePageExtras extras{.contactPage = {}, .encodedFiller = EncodedFiller()};
  std::vector<DemoPage> pages;
  // Exactly one page per company plus one per list page.
  pages.reserve(static_cast<std::size_t>(companies) + static_cast<std::size_t>(listPages));
  ListPageContent list;
  list.pageInfo = "共" + std::to_string(listPages) + "页";
  for (int number = 1; number <= companies; ++number) {
    DemoCompany company = MakeDemoCompany(number);
    // Bench records are complete: a company without fax or home page gets one here.
    if (company.fax.empty()) {
      company.fax = company.tel;
    }
    if (company.url.empty()) {
      company.url = "http://www.bench" + std::to_string(number) + ".com";
    }
    pages.push_back({"/bench/" + CompanyFile(number), TableCompanyPage(kEncoding, company, extras),
                     contentType});
    list.companies.push_back({CompanyFile(number), company.name, company.jyfw});
    // A list page is closed when it holds 20 links or at the last company, so the final page may
    // hold fewer. With 45 companies, numbers 20, 40 and 45 close pages 1, 2 and 3.
    if (static_cast<int>(list.companies.size()) == kBenchLinksPerList || number == companies) {
      const int page = (number - 1) / kBenchLinksPerList + 1;
      list.title = "基准名录 第" + std::to_string(page) + "页";
      list.pager.clear();
      // The last page gets no next-page link, which ends the walk through the list.
      if (page < listPages) {
        list.pager.push_back({ListFile(page + 1), "下一页", ""});
      }
      pages.push_back({"/bench/" + ListFile(page), RenderListPage(kEncoding, list), contentType});
      // Emptied so the next list page starts without links. The title and pager are rewritten for
      // each page.
      list.companies.clear();
    }
  }
  return pages;
}

store::Engine BenchEngine(int port, int companies) {
  store::Engine engine;
  engine.ID = kBenchEngineId;
  engine.NAME = "基准测试名录";
  // The list files carry their page number where (PAGENUM) stands. PAGECOUNT below uses the same
  // count as GenerateBenchSite, so an engine fits only a site generated for the same number of
  // companies.
  engine.tableurl = DemoSiteRoot(port) + "/bench/list_(PAGENUM).htm";
  engine.TABLETEMPLATE = "<a href=\"(com/\\d+\\.htm)\" target=\"_blank\"||(ID)";
  engine.PAGECOUNT = BenchListPageCount(companies);
  engine.bm = BmOf(kEncoding);
  ApplyTableTemplates(engine, {});
  return engine;
}

}  // namespace qorvane::demo
