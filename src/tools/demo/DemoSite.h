#pragma once

// A small generated business directory ("演示企业名录") served from 127.0.0.1 for demos and
// end-to-end tests, with the engines that harvest it and the records a full harvest must
// store. Its parts:
//   /gb/list_N.htm     GB2312, numbered pages; duplicate links, an excluded news link, a
//                      company whose telephone, mobile, fax and e-mail are on a contact
//                      sub-page, registered capital as extra field cs1
//   /gb/offset_N.htm   GB2312, pages named by offset (0, 10, 20); a page of three companies
//   /u8/list_N.htm     UTF-8 (bm 1), five companies a page, links rebuilt by an address
//                      template
//   /card/list_1.htm   GB2312, business cards read in split mode
//   /kw/listN.htm      GB2312 keyword-search results with a page-count text and region code
//   /ref/list_N.htm    GB2312; company pages refused without the right Referer
// Every page is the same whatever the port; only engines and records name it.

#include <string>
#include <string_view>
#include <vector>

#include "harvest/template/Company.h"
#include "store/Engine.h"
#include "tools/demo/DemoPage.h"

namespace qorvane::demo {

// The keyword search the keyword engine's result pages answer: the keyword, its "(KEY2)"
// form (form-encoded GB2312 bytes), and a region with its code for "(DQ)".
inline constexpr std::string_view kDemoKeyword = "机械";
inline constexpr std::string_view kDemoKeywordForm = "%BB%FA%D0%B5";
inline constexpr std::string_view kDemoRegion = "北京";
inline constexpr std::string_view kDemoRegionCode = "110000";

// "http://127.0.0.1:<port>", the site root the engines and records name.
std::string DemoSiteRoot(int port);

// Every page of the site.
std::vector<DemoPage> DemoSitePages();

// Writes DemoSitePages under the folder.
void WriteDemoSite(const std::string& folder);

// A demo engine as its row of the engine store holds it beyond the Engine record.
struct DemoEngineRow {
  store::Engine engine;  // field templates in memory form (line breaks, ComName plain)
  int sort = 0;
  bool keyword = false;  // a keyword engine (bz 1)
  std::string note;
  std::string indexUrl;
};

// The demo engines in their list order.
std::vector<DemoEngineRow> DemoEngineRows(int port);
std::vector<store::Engine> DemoEngines(int port);

// The region category the demo engines are filed under (table dqb).
struct DemoCategoryRow {
  int id = 0;
  std::string name;
  int parentId = 0;
  std::string keyword;
  int sortId = 0;
  std::vector<int> keywordEngineIds;
};
DemoCategoryRow DemoCategory();

// A row of table dqdyb.
struct RegionCodeRow {
  int engineId = 0;
  std::string regionName;
  std::string code;
};
std::vector<RegionCodeRow> DemoRegionCodes();

struct ExpectedRecord {
  int engineId = 0;
  harvest::Company company;  // notefrom: the company page's address
};

// Exactly the records a full harvest of every demo engine stores (the keyword engine
// searched for kDemoKeyword in kDemoRegion), engine by engine in crawl order; extractors
// running in parallel may store them in another order.
std::vector<ExpectedRecord> ExpectedDemoRecords(int port);

// Whether a server should answer a request for the path (a query is ignored) that came
// with this Referer text: company pages under /ref/com/ need their own directory as
// referer, every other page is served to anyone.
bool DemoRefererOk(const std::string& path, const std::string& referer, int port);

// Whether a server should answer the target (path and query): the keyword result pages
// /kw/listN.htm answer only the query of the demo search, "kw=" kDemoKeywordForm "&dq="
// kDemoRegionCode; every other page any query.
bool DemoQueryOk(const std::string& target);

}  // namespace qorvane::demo
