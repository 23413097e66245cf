// Company pages per second through whole engines: a normal-mode engine of twelve field
// templates with alternatives, a split-mode engine and an engine with a sub-page link, on a
// generated 60 KB directory page. Allocations are counted by replacing the global
// operator new.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <iterator>
#include <new>
#include <string>

#include "harvest/template/CompanyTemplate.h"
#include "harvest/template/ListTemplate.h"
#include "harvest/template/PatternCache.h"

namespace {

// Relaxed ordering is enough because only the running total is read, before and after the timed
// loop.
std::atomic<std::size_t> allocations{0};

}  // namespace

// GCC takes the malloc/free pair of these replacements for a mismatch once they are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  // Every call to this replacement is counted. The default array, nothrow and aligned-less forms
  // call it too, so they are included.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // A zero-byte request is raised to one byte, so it still returns a distinct non-null pointer.
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  // Throws instead of returning null, as a throwing operator new must.
  throw std::bad_alloc();
}
// Memory comes from malloc, so both delete forms release it with free.
void operator delete(void* p) noexcept {
  std::free(p);
}
// The sized form ignores the size, since free does not need it.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace qorvane::harvest;

// A directory site's company page: navigation, a product catalogue, the contact table, the
// introduction, a long list of related companies and a footer, about 60 KB.
std::string CompanyPage() {
  // The head includes inline script with '<' and quoted tags, which templates must scan past.
  std::string page =
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>长沙恒远机械设备有限公司 - 企业黄页</title>\n"
      "<link href=\"/css/style.css\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<script type=\"text/javascript\">var shopId = 10234; function track(id) { if (id < 0) "
      "{ return; } document.write('<img src=\"/t.gif?id=' + id + '\">'); }</script>\n"
      "</head>\n<body>\n<div id=\"top\">";
  // Forty navigation links come before any company data.
  for (int i = 0; i < 40; ++i) {
    page +=
        "<a href=\"/list/" + std::to_string(i) + ".htm\">行业分类" + std::to_string(i) + "</a> | ";
  }
  page += "</div>\n<div class=\"products\">\n";
  // 120 product items put many links, prices and image tags ahead of the contact table.
  for (int i = 0; i < 120; ++i) {
    const std::string n = std::to_string(i);
    page += "<div class=\"item\"><a href=\"/product/" + n + ".htm\"><img src=\"/img/p" + n +
            ".jpg\" alt=\"挖掘机配件" + n + "\"></a><span class=\"price\">￥" +
            std::to_string(100 + i * 7) + ".00</span><p>液压油缸 型号HY-" + n +
            " 适用于中小型挖掘机，质量保证</p></div>\n";
  }
  // The contact table serves NormalEngine, the pipe-separated row div serves SplitEngine, and the
  // contact.asp link serves SubPageEngine.
  page +=
      "</div>\n<div class=\"main\">\n<h1 class=\"comname\">长沙恒远机械设备有限公司</h1>\n"
      "<table width=\"100%\" class=\"info\">\n"
      "<tr><td class=\"t\">联 系 人：</td><td><b>王建国</b>&nbsp;&nbsp;先生</td></tr>\n"
      "<tr><td class=\"t\">职　　位：</td><td>销售经理</td></tr>\n"
      "<tr><td class=\"t\">主营产品：</td><td>挖掘机配件、液压油缸、工程机械维修</td></tr>\n"
      "<tr><td class=\"t\">电　　话：</td><td>0731-84561234</td></tr>\n"
      "<tr><td class=\"t\">传　　真：</td><td>0731-84561235</td></tr>\n"
      "<tr><td class=\"t\">手　　机：</td><td>13907311234</td></tr>\n"
      "<tr><td class=\"t\">地　　址：</td><td>湖南省长沙市雨花区环保中路188号</td></tr>\n"
      "<tr><td class=\"t\">邮　　编：</td><td>410007</td></tr>\n"
      "<tr><td class=\"t\">电子邮件：</td><td><a href=\"mailto:sales@hengyuan.test\">"
      "sales@hengyuan.test</a></td></tr>\n"
      "<tr><td class=\"t\">公司网址：</td><td><a href=\"http://www.hengyuan.test\">"
      "http://www.hengyuan.test</a></td></tr>\n</table>\n"
      "<div class=\"row\">长沙恒远机械设备有限公司|王建国|销售经理|0731-84561234|"
      "0731-84561235|13907311234|湖南省长沙市雨花区环保中路188号|410007|"
      "sales@hengyuan.test|www.hengyuan.test</div>\n"
      "<div class=\"intro\"><h3>公司简介</h3>\n<p>";
  // Twelve copies of one sentence make the introduction long.
  for (int i = 0; i < 12; ++i) {
    page += "本公司成立于2003年，专业从事工程机械配件的销售与维修，产品远销东南亚。<br>";
  }
  page +=
      "</p></div>\n<div class=\"more\"><a href=\"contact.asp?id=10234\">联系方式</a></div>\n"
      "<div class=\"related\"><ul>\n";
  // Related entries are appended until the page holds at least 61440 bytes of UTF-8, so the final
  // size slightly overshoots 60 KB.
  for (int i = 0; page.size() < 60 * 1024; ++i) {
    const std::string n = std::to_string(20000 + i);
    page += "<li><a href=\"/com/" + n + ".htm\" target=\"_blank\">湖南某某工程机械有限公司" + n +
            "</a> <span>长沙 雨花区</span> <em>2008-06-1" + std::to_string(i % 10) + "</em></li>\n";
  }
  page +=
      "</ul></div>\n</div>\n<div id=\"foot\">Copyright &copy; 2008 企业黄页</div>\n"
      "</body>\n</html>\n";
  return page;
}

// Built once on first use and shared by every benchmark, so building the page is never timed.
const std::string& Page() {
  static const std::string page = CompanyPage();
  return page;
}

FieldTemplates NormalEngine() {
  FieldTemplates t;
  // The page has no h2 name heading, no "联系人：" without spaces and no "电话：" without the full-width
  // gap, so for ComName, ComLxr and ComTel only the second alternative can match.
  t.ComName = "<h2 class=\"name\">(.*?)</h2>||<h1 class=\"comname\">(.*?)</h1>";
  t.ComLxr = "联系人：(.*?)<||联 系 人：</td><td>(.*?)</td>";
  t.ComZW = "职　　位：</td><td>(.*?)</td>";
  t.ComJYFW = "主营产品：</td><td>(.*?)</td>";
  t.ComTel = "电话：([\\d\\-]+)||电　　话：</td><td>(:SP:)</td>";
  t.ComFax = "传　　真：</td><td>(.*?)</td>";
  t.commobile = "手　　机：</td><td>(1\\d{10})</td>";
  t.ComAddress = "地　　址：</td><td>(.*?)</td>";
  t.ComPostCode = "邮　　编：</td><td>(\\d{6})</td>";
  t.ComEmail = "mailto:([^\"]+)\"";
  t.ComUrl = "公司网址：</td><td>(.*?)</td>";
  t.jj = "<h3>公司简介</h3>\\s*<p>(.*?)</p>";
  return t;
}

FieldTemplates SplitEngine() {
  FieldTemplates t;
  // The whole row div is captured; the other fields then name cells of that row by number.
  t.ComName = "<div class=\"row\">(.*?)</div>(SPLIT)|";
  // Cells 1 to 9 of the row, in the order the fields stand there.
  std::string* const fields[] = {&t.ComLxr,      &t.ComZW,     &t.ComTel,
                                 &t.ComFax,      &t.commobile, &t.ComAddress,
                                 &t.ComPostCode, &t.ComEmail,  &t.ComUrl};
  // For example, ComTel receives "3", and cell 3 of the row is 0731-84561234; cell 0 is the
  // company name. ComJYFW and jj stay empty.
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    *fields[i] = std::to_string(i + 1);
  }
  return t;
}

FieldTemplates SubPageEngine() {
  FieldTemplates t = NormalEngine();
  // The contact.asp link is prepended to the normal ComName template, and the fax is first looked
  // for in dt/dd markup that only the contact page has.
  t.ComName = "<a href=\"(contact\\.asp\\?id=\\d+)\">联系方式^(ID)$$" + t.ComName;
  t.ComFax = "<dt>传真</dt><dd>(.*?)</dd>||" + t.ComFax;
  return t;
}

void RunEngine(benchmark::State& state, const FieldTemplates& templates, const PageFetch& fetch) {
  // A fresh PatternCache per benchmark, so no compiled pattern is carried over from another
  // engine.
  PatternCache patterns;
  const CompanyTemplate engine(templates, patterns);
  const std::string& page = Page();
  // One untimed extraction confirms the templates still find a name on the page; otherwise the
  // benchmark reports an error instead of timing empty work.
  if (engine.Extract(page, "http://www.example.com/com/10234.htm", fetch).name.empty()) {
    state.SkipWithError("the engine finds no company on the page");
    return;
  }
  // Read after the check run, so its allocations are not charged to the timed pages.
  const std::size_t allocationsBefore = allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.Extract(page, "http://www.example.com/com/10234.htm", fetch));
  }
  // Each iteration is one page, so allocs/page is the growth of the global counter divided by the
  // iteration count.
  const auto pages = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  // Bytes processed lets the report show throughput over the roughly 60 KB page.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
  state.counters["allocs/page"] =
      static_cast<double>(allocations.load() - allocationsBefore) / pages;
  state.counters["page_KB"] = static_cast<double>(page.size()) / 1024.0;
}

void BM_NormalEngine(benchmark::State& state) {
  RunEngine(state, NormalEngine(), {});
}
BENCHMARK(BM_NormalEngine);

void BM_SplitEngine(benchmark::State& state) {
  RunEngine(state, SplitEngine(), {});
}
BENCHMARK(BM_SplitEngine);

void BM_SubPageEngine(benchmark::State& state) {
  // Whatever address the engine asks for, the fetch returns this page, which carries the fax in
  // the dt/dd form that SubPageEngine's fax template tries first.
  const std::string contactPage =
      "<html><body><dl><dt>传真</dt><dd>0731-84561235</dd><dt>邮编</dt><dd>410007</dd>"
      "</dl></body></html>";
  // The lambda holds contactPage by reference; that is valid because RunEngine returns before
  // contactPage goes out of scope.
  RunEngine(state, SubPageEngine(), [&contactPage](const std::string&) { return contactPage; });
}
BENCHMARK(BM_SubPageEngine);

void BM_ListTemplate(benchmark::State& state) {
  PatternCache patterns;
  // Applied to the same company page, whose related list is full of /com/ links and whose
  // catalogue is full of /product/ links.
  const ListTemplate list(
      "href=\"(/com/\\d+\\.htm)\"$N$/news/$$/product/(\\d+)\\.htm||show.asp?id=(ID)", patterns);
  const std::string& page = Page();
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.Apply(page));
  }
  // Items count whole pages; no check is made of how many links are found.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ListTemplate);

}  // namespace

BENCHMARK_MAIN();
