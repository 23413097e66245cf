/*
 * Builds the whole demo directory in one pass: the pages, the engine rows that harvest them and
 * the records each harvest must yield. Each Add…Section method draws companies in turn from a
 * shared counter, writes their pages, records what the engine should extract from them, and files
 * its engine last. AddIndex runs after all sections because it lists what AddEngine collected.
 * Every public function builds afresh and keeps one part of the result, so pages, engines and
 * records always come from the same sequence of company numbers. The two Ok functions are the
 * rules a server applies to requests.
 */
#include "tools/demo/DemoSite.h"

#include <array>
#include <functional>
#include <span>
#include <utility>

#include "tools/demo/BlockLayout.h"
#include "tools/demo/CardLayout.h"
#include "tools/demo/DefinitionLayout.h"
#include "tools/demo/DemoCompany.h"
#include "tools/demo/ListPage.h"
#include "tools/demo/PageWriter.h"
#include "tools/demo/TableLayout.h"

namespace qorvane::demo {
namespace {

// Id of the demo category; every engine's DQ and the dqb row share it.
constexpr int kCategoryId = 900;
// NewEngine marks only this id as a keyword engine, and DemoCategory and DemoRegionCodes both name
// it.
constexpr int kKeywordEngineId = 9005;
// The same prefix forms the guarded company paths and drives DemoRefererOk, so the pages and the
// check stay in step.
constexpr std::string_view kRefererGuarded = "/ref/com/";
constexpr std::string_view kKeywordResults = "/kw/list";

// The only query the keyword result pages answer to; the engine's index URL, the pager links and
// DemoQueryOk all use it, giving "?kw=" plus the form-encoded keyword plus "&dq=110000".
std::string KeywordQuery() {
  return "?kw=" + std::string(kDemoKeywordForm) + "&dq=" + std::string(kDemoRegionCode);
}

struct Site {
  std::vector<DemoPage> pages;
  std::vector<DemoEngineRow> engines;
  std::vector<ExpectedRecord> records;
};

// Only the numbered section passes capital=true, putting the registered capital into extra field
// cs[0]; notefrom carries the company page's full address.
harvest::Company RecordOf(const DemoCompany& company, bool capital, std::string source) {
  harvest::Company record;
  record.name = company.name;
  record.lxr = company.lxr;
  record.zw = company.zw;
  record.jyfw = company.jyfw;
  record.tel = company.tel;
  record.fax = company.fax;
  record.address = company.address;
  record.mobile = company.mobile;
  record.email = company.email;
  record.url = company.url;
  record.postcode = company.postcode;
  record.jj = company.jj;
  record.notefrom = std::move(source);
  if (capital) {
    record.cs[0] = company.capital;
  }
  return record;
}

// Page links "1" … "n" of a list.
std::vector<ListItem> Pager(int pages, const std::function<std::string(int page)>& href) {
  std::vector<ListItem> items;
  for (int page = 1; page <= pages; ++page) {
    items.push_back({href(page), std::to_string(page), ""});
  }
  return items;
}

// Page 2 of 4 gives "第2页/共4页".
std::string PageOf(int page, int pages) {
  return "第" + std::to_string(page) + "页/共" + std::to_string(pages) + "页";
}

// Builds pages, engines and expected records together, so the three always agree.
class SiteBuilder {
 public:
  explicit SiteBuilder(int port) : root_(DemoSiteRoot(port)) {}

  // The section order fixes which company number lands on which page. The sections draw
  // 12+13+15+4+9+6 = 59 companies, numbers 0 to 58, all below the 60 that MakeDemoCompany keeps
  // distinct. AddIndex must come last since it reads sections_. site_ is moved out, so a builder
  // serves a single Build.
  Site Build() {
    AddNumberedSection();
    AddOffsetSection();
    AddUtf8Section();
    AddCardSection();
    AddKeywordSection();
    AddRefererSection();
    AddIndex();
    return std::move(site_);
  }

 private:
  // Post-increment hands out 0, 1, 2 … across all sections in build order.
  DemoCompany NextCompany(Trade trade = Trade::kAny) {
    return MakeDemoCompany(nextNumber_++, trade);
  }

  void AddPage(std::string path, std::string body, PageEncoding encoding) {
    site_.pages.push_back({std::move(path), std::move(body), ContentTypeOf(encoding)});
  }

  // The record's source is root_ plus the path, so expected records, unlike pages, depend on the
  // port.
  void Expect(int engineId, const DemoCompany& company, const std::string& path,
              bool capital = false) {
    site_.records.push_back({engineId, RecordOf(company, capital, root_ + path)});
  }

  // An engine of the demo category; its first list page is its category page.
  DemoEngineRow NewEngine(int id, std::string name, std::string note, PageEncoding encoding,
                          const std::string& firstListPage) const {
    DemoEngineRow row;
    row.engine.ID = id;
    row.engine.NAME = std::move(name);
    row.engine.DQ = kCategoryId;
    row.engine.bm = BmOf(encoding);
    row.keyword = id == kKeywordEngineId;
    row.note = std::move(note);
    row.indexUrl = root_ + firstListPage;
    return row;
  }

  // Files the engine after the ones added before it.
  void AddEngine(DemoEngineRow row) {
    row.sort = static_cast<int>(site_.engines.size()) + 1;
    sections_.emplace_back(row.engine.NAME, row.indexUrl.substr(root_.size()));
    site_.engines.push_back(std::move(row));
  }

  void AddListPage(std::string path, PageEncoding encoding, const ListPageContent& content) {
    AddPage(std::move(path), RenderListPage(encoding, content), encoding);
  }

  // Numbered list pages; the third company is featured on the first two pages as well, a
  // company news link matches the link rule and must be excluded, and the last company
  // keeps its telephone, mobile, fax and e-mail on a contact page.
  void AddNumberedSection() {
    constexpr int kEngineId = 9001;
    constexpr int kPages = 4;
    constexpr int kPerPage = 3;
    constexpr PageEncoding kEncoding = PageEncoding::kGb2312;
    DemoEngineRow row =
        NewEngine(kEngineId, "演示企业名录·企业库",
                  "数字分页；重复链接；$N$排除资讯链接；联系方式在子页面；附加字段1为注册资本",
                  kEncoding, "/gb/list_1.htm");
    store::Engine& engine = row.engine;
    engine.tableurl = root_ + "/gb/list_(PAGENUM).htm";
    engine.TABLETEMPLATE = "<a href=\"([a-z]+/\\d+\\.htm)\" target=\"_blank\"$N$/news/||(ID)";
    engine.PAGECOUNT = kPages;
    ApplyTableTemplates(engine, {.capital = true, .contactPages = true});

    std::array<std::vector<ListItem>, kPages> lists;
    ListItem featured;
    ListItem news;
    // i runs 0 to 11 with ids 1001 to 1012; i/kPerPage chooses the list, so ids 1004 to 1006 go to
    // page 2.
    for (int i = 0; i < kPages * kPerPage; ++i) {
      const DemoCompany company = NextCompany();
      const std::string id = std::to_string(1001 + i);
      TablePageExtras extras;
      // Only the last company, id 1012, gets a contact page, contact_1012.htm, linked from its
      // company page.
      if (i == kPages * kPerPage - 1) {
        extras.contactPage = "contact_" + id + ".htm";
        AddPage("/gb/com/" + extras.contactPage, TableContactPage(kEncoding, company), kEncoding);
      }
      const std::string path = "/gb/com/" + id + ".htm";
      AddPage(path, TableCompanyPage(kEncoding, company, extras), kEncoding);
      Expect(kEngineId, company, path, true);
      lists[i / kPerPage].push_back({"com/" + id + ".htm", company.name, company.jyfw});
      // The headline is built from the first company's name, so the news page mentions a real
      // company but must still yield no record.
      if (i == 0) {
        const std::string headline = company.name + "召开年度客户答谢会";
        AddPage("/gb/news/88.htm", TableNewsPage(kEncoding, company, headline), kEncoding);
        news = {"news/88.htm", headline, ""};
      }
      // lists[0].back() is the item just pushed for the third company, so it is listed twice on
      // page 1 and again on page 2. It stays a single expected record.
      if (i == 2) {
        featured = lists[0].back();
      }
    }
    for (int page = 1; page <= kPages; ++page) {
      ListPageContent content;
      content.title = "企业库 " + PageOf(page, kPages);
      if (page <= 2) {
        content.featured = {featured};
      }
      // Only page 1 carries the news link, and only pages 1 and 2 carry the featured item.
      if (page == 1) {
        content.news = {news};
      }
      content.companies = lists[page - 1];
      content.pageInfo = "共" + std::to_string(kPages) + "页";
      content.pager = Pager(kPages, [](int n) { return "list_" + std::to_string(n) + ".htm"; });
      AddListPage("/gb/list_" + std::to_string(page) + ".htm", kEncoding, content);
    }
    AddEngine(std::move(row));
  }

  // List pages named by the offset of their first entry; the second page features a company
  // of the first page again and links a page of a group's three member companies.
  void AddOffsetSection() {
    constexpr int kEngineId = 9002;
    constexpr int kPages = 3;
    constexpr int kPerPage = 10;
    constexpr int kGroup = 0;  // the group page's place in the plan below
    // Page 2 holds the group page between 2006 and 2007, so its three member companies are drawn
    // at that point in the numbering.
    const std::array<std::vector<int>, kPages> plan = {{
        {2001, 2002, 2003, 2004},
        {2005, 2006, kGroup, 2007},
        {2008, 2009, 2010},
    }};
    constexpr PageEncoding kEncoding = PageEncoding::kGb2312;
    DemoEngineRow row = NewEngine(kEngineId, "演示企业名录·商铺库",
                                  "偏移分页（地址表达式）；重复链接；一个页面列出三家公司",
                                  kEncoding, "/gb/offset_0.htm");
    store::Engine& engine = row.engine;
    engine.tableurl = root_ + "/gb/offset_<((PAGENUM)-1)*10>.htm";
    engine.TABLETEMPLATE = "<a href=\"(shop/[^\"]+\\.htm)\" target=\"_blank\"||(ID)";
    engine.PAGECOUNT = kPages;
    ApplyDefinitionTemplates(engine);

    // Page 1 maps to offset_0.htm, page 2 to offset_10.htm and page 3 to offset_20.htm, the same
    // arithmetic as the tableurl expression.
    const auto offsetPage = [](int page) {
      return "offset_" + std::to_string((page - 1) * kPerPage) + ".htm";
    };
    ListItem firstOfFirstPage;
    for (int page = 1; page <= kPages; ++page) {
      ListPageContent content;
      content.title = "商铺库 " + PageOf(page, kPages);
      for (const int id : plan[page - 1]) {
        // kGroup is 0, an id no entry in the plan uses, so it marks the group slot.
        if (id == kGroup) {
          const std::array<DemoCompany, 3> members = {NextCompany(), NextCompany(), NextCompany()};
          const std::string title = "远东实业集团成员企业";
          const std::string path = "/gb/shop/group_2011.htm";
          AddPage(path, DefinitionCompanyPage(kEncoding, title, members), kEncoding);
          // All three members share one path and so one notefrom: a single page yields three
          // records.
          for (const DemoCompany& member : members) {
            Expect(kEngineId, member, path);
          }
          content.companies.push_back({"shop/group_2011.htm", title, "集团下属三家企业"});
        } else {
          const DemoCompany company = NextCompany();
          const std::string file = "shop/" + std::to_string(id) + ".htm";
          AddPage("/gb/" + file,
                  DefinitionCompanyPage(kEncoding, company.name, std::span(&company, 1)),
                  kEncoding);
          Expect(kEngineId, company, "/gb/" + file);
          content.companies.push_back({file, company.name, company.jyfw});
        }
      }
      // Page 1's first item, shop/2001.htm, is featured again on page 2 as a duplicate link.
      if (page == 1) {
        firstOfFirstPage = content.companies.front();
      } else if (page == 2) {
        content.featured = {firstOfFirstPage};
      }
      content.pageInfo = "每页10条";
      content.pager = Pager(kPages, offsetPage);
      AddListPage("/gb/" + offsetPage(page), kEncoding, content);
    }
    AddEngine(std::move(row));
  }

  // A UTF-8 directory whose list links are rebuilt from the company number.
  void AddUtf8Section() {
    constexpr int kEngineId = 9003;
    constexpr int kPages = 3;
    constexpr int kPerPage = 5;
    constexpr PageEncoding kEncoding = PageEncoding::kUtf8;
    DemoEngineRow row =
        NewEngine(kEngineId, "演示企业名录·黄页(UTF-8)",
                  "UTF-8页面；链接由地址模板重组；起止文字模板", kEncoding, "/u8/list_1.htm");
    store::Engine& engine = row.engine;
    engine.tableurl = root_ + "/u8/list_(PAGENUM).htm";
    engine.TABLETEMPLATE = "<a href=\"com/(\\d+)\\.htm\" target=\"_blank\"||com/(ID).htm";
    engine.PAGECOUNT = kPages;
    ApplyCardTemplates(engine);

    for (int page = 1; page <= kPages; ++page) {
      ListPageContent content;
      content.title = "黄页 " + PageOf(page, kPages);
      for (int i = 0; i < kPerPage; ++i) {
        const DemoCompany company = NextCompany();
        // Ids run on across pages: page 2, i=0 gives 3006.
        const std::string id = std::to_string(3001 + (page - 1) * kPerPage + i);
        const std::string path = "/u8/com/" + id + ".htm";
        AddPage(path, CardCompanyPage(kEncoding, company), kEncoding);
        Expect(kEngineId, company, path);
        // List links are relative "com/<id>.htm"; the template captures the digits and rebuilds
        // the link from "com/(ID).htm".
        content.companies.push_back({"com/" + id + ".htm", company.name, company.jyfw});
      }
      content.pageInfo = "共" + std::to_string(kPages) + "页";
      content.pager = Pager(kPages, [](int n) { return "list_" + std::to_string(n) + ".htm"; });
      AddListPage("/u8/list_" + std::to_string(page) + ".htm", kEncoding, content);
    }
    AddEngine(std::move(row));
  }

  // Business cards read in split mode.
  void AddCardSection() {
    constexpr int kEngineId = 9004;
    constexpr int kCompanies = 4;
    constexpr PageEncoding kEncoding = PageEncoding::kGb2312;
    DemoEngineRow row =
        NewEngine(kEngineId, "演示企业名录·名片库", "分块模式(SPLIT)：名片的每一行是一个字段",
                  kEncoding, "/card/list_1.htm");
    store::Engine& engine = row.engine;
    engine.tableurl = root_ + "/card/list_(PAGENUM).htm";
    engine.TABLETEMPLATE = "c/\\d+\\.htm";
    // Everything fits on one list page, which therefore has no pager.
    engine.PAGECOUNT = 1;
    ApplyBlockTemplates(engine);

    ListPageContent content;
    content.title = "名片库";
    for (int i = 0; i < kCompanies; ++i) {
      const DemoCompany company = NextCompany();
      const std::string id = std::to_string(4001 + i);
      const std::string path = "/card/c/" + id + ".htm";
      AddPage(path, BlockCompanyPage(kEncoding, company), kEncoding);
      Expect(kEngineId, company, path);
      // Card ids run 4001 to 4004.
      content.companies.push_back({"c/" + id + ".htm", company.name, company.jyfw});
    }
    content.pageInfo = "共1页";
    AddListPage("/card/list_1.htm", kEncoding, content);
    AddEngine(std::move(row));
  }

  // Keyword-search results: the page count is read from the first result page.
  void AddKeywordSection() {
    constexpr int kPages = 3;
    constexpr int kPerPage = 3;
    constexpr PageEncoding kEncoding = PageEncoding::kGb2312;
    const std::string query = KeywordQuery();
    DemoEngineRow row = NewEngine(kKeywordEngineId, "演示企业名录·关键字搜索",
                                  "关键字搜索：(KEY2)与(DQ)；由“共N页”读出页数", kEncoding,
                                  std::string(kKeywordResults) + "1.htm" + query);
    store::Engine& engine = row.engine;
    engine.tableurl = root_ + "/kw/list(PAGENUM).htm?kw=(KEY2)&dq=(DQ)";
    engine.TABLETEMPLATE = "<a href=\"(/kw/com/\\d+\\.htm)\" target=\"_blank\"||(ID)";
    // PAGECOUNT is 1 although there are three pages; pagecs reads "共3页" from pageInfo. The title
    // "搜索结果" and the summary contain no "共…页" text, so they cannot be matched instead.
    engine.PAGECOUNT = 1;
    engine.pagecs = "共(\\d+)页";
    ApplyTableTemplates(engine, {});

    for (int page = 1; page <= kPages; ++page) {
      ListPageContent content;
      content.title = "搜索结果";
      content.summary = "找到与“" + std::string(kDemoKeyword) + "”相关的企业" +
                        std::to_string(kPages * kPerPage) + "家";
      for (int i = 0; i < kPerPage; ++i) {
        // kMachinery makes every result name hold the searched keyword.
        const DemoCompany company = NextCompany(Trade::kMachinery);
        const std::string path =
            "/kw/com/" + std::to_string(5001 + (page - 1) * kPerPage + i) + ".htm";
        AddPage(path, TableCompanyPage(kEncoding, company), kEncoding);
        Expect(kKeywordEngineId, company, path);
        // The list links are absolute paths, matching the template's leading "/kw/com/".
        content.companies.push_back({path, company.name, company.jyfw});
      }
      content.pageInfo = "共" + std::to_string(kPages) + "页";
      content.pager =
          Pager(kPages, [&query](int n) { return "list" + std::to_string(n) + ".htm" + query; });
      // The stored page path has no query, as DemoPage paths never do; DemoQueryOk enforces the
      // query when serving.
      AddListPage(std::string(kKeywordResults) + std::to_string(page) + ".htm", kEncoding, content);
    }
    AddEngine(std::move(row));
  }

  // Company pages that are refused without their own directory as Referer.
  void AddRefererSection() {
    constexpr int kEngineId = 9006;
    constexpr int kPages = 2;
    constexpr int kPerPage = 3;
    constexpr PageEncoding kEncoding = PageEncoding::kGb2312;
    DemoEngineRow row = NewEngine(kEngineId, "演示企业名录·防盗链企业库",
                                  "公司页面检查Referer：以套接字方式取页并发送所在目录", kEncoding,
                                  "/ref/list_1.htm");
    store::Engine& engine = row.engine;
    engine.tableurl = root_ + "/ref/list_(PAGENUM).htm";
    engine.TABLETEMPLATE = "/ref/com/\\d+\\.htm";
    engine.PAGECOUNT = kPages;
    // refererbz turns on the Referer-sending fetch that DemoRefererOk requires for these company
    // pages.
    engine.refererbz = true;
    ApplyDefinitionTemplates(engine);

    for (int page = 1; page <= kPages; ++page) {
      ListPageContent content;
      content.title = "企业库 " + PageOf(page, kPages);
      for (int i = 0; i < kPerPage; ++i) {
        const DemoCompany company = NextCompany();
        const std::string path = std::string(kRefererGuarded) +
                                 std::to_string(6001 + (page - 1) * kPerPage + i) + ".htm";
        AddPage(path, DefinitionCompanyPage(kEncoding, company.name, std::span(&company, 1)),
                kEncoding);
        Expect(kEngineId, company, path);
        // Absolute links like "/ref/com/6001.htm" fall under kRefererGuarded, unlike the list
        // pages themselves.
        content.companies.push_back({path, company.name, company.jyfw});
      }
      content.pageInfo = "共" + std::to_string(kPages) + "页";
      content.pager = Pager(kPages, [](int n) { return "list_" + std::to_string(n) + ".htm"; });
      AddListPage("/ref/list_" + std::to_string(page) + ".htm", kEncoding, content);
    }
    AddEngine(std::move(row));
  }

  // The UTF-8 home page links each engine's first list page in sort order, using root-relative
  // paths so it does not depend on the port.
  void AddIndex() {
    PageWriter page(PageEncoding::kUtf8);
    page.BeginHtml("演示企业名录");
    page.Line("<h1>演示企业名录</h1>");
    page.Line("<p>本站内容均为程序生成的演示数据，公司名称、电话与地址纯属虚构。</p>");
    page.Line("<ul class=\"sections\">");
    for (const auto& [title, path] : sections_) {
      page.Add("<li><a href=\"").Add(path).Add("\">").Add(title).Line("</a></li>");
    }
    page.Line("</ul>");
    page.EndHtml();
    AddPage("/index.htm", page.Take(), PageEncoding::kUtf8);
  }

  std::string root_;
  int nextNumber_ = 0;
  std::vector<std::pair<std::string, std::string>> sections_;  // engine name, first list page
  Site site_;
};

}  // namespace

std::string DemoSiteRoot(int port) {
  return "http://127.0.0.1:" + std::to_string(port);
}

// Port 0 is enough here: pages are stored by root-relative path, and the root is stripped before
// sections_ reaches the index.
std::vector<DemoPage> DemoSitePages() {
  return SiteBuilder(0).Build().pages;
}

void WriteDemoSite(const std::string& folder) {
  WriteSitePages(folder, DemoSitePages());
}

std::vector<DemoEngineRow> DemoEngineRows(int port) {
  return SiteBuilder(port).Build().engines;
}

// Drops the row-only fields (sort, keyword flag, note, index URL), keeping just the engine records
// in list order.
std::vector<store::Engine> DemoEngines(int port) {
  std::vector<store::Engine> engines;
  for (DemoEngineRow& row : DemoEngineRows(port)) {
    engines.push_back(std::move(row.engine));
  }
  return engines;
}

DemoCategoryRow DemoCategory() {
  // Fields in order: id 900, name, parent 0, keywords, sortId 9000, and the keyword engine 9005 as
  // the only keyword engine.
  return {kCategoryId, "演示目录", 0, "演示目录,演示", 9000, {kKeywordEngineId}};
}

std::vector<RegionCodeRow> DemoRegionCodes() {
  return {{kKeywordEngineId, std::string(kDemoRegion), std::string(kDemoRegionCode)}};
}

std::vector<ExpectedRecord> ExpectedDemoRecords(int port) {
  return SiteBuilder(port).Build().records;
}

bool DemoRefererOk(const std::string& path, const std::string& referer, int port) {
  const std::string file = path.substr(0, path.find('?'));
  if (!file.starts_with(kRefererGuarded)) {
    return true;
  }
  return referer == DemoSiteRoot(port) + file.substr(0, file.rfind('/') + 1);
}

// The whole query including "?" must match exactly: a target with no query, different values or
// another parameter order is refused.
bool DemoQueryOk(const std::string& target) {
  const std::size_t queryStart = target.find('?');
  if (!target.starts_with(kKeywordResults)) {
    return true;
  }
  return queryStart != std::string::npos && target.substr(queryStart) == KeywordQuery();
}

}  // namespace qorvane::demo
