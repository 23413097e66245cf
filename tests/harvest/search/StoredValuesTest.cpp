// A search of a small site stores every value whole and as the page shows it: long names,
// telephone cells of two numbers, long e-mail and postal addresses, source page addresses
// past 200 bytes, letter case inside markup and character references, on a GBK site and on
// a UTF-8 one.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/Cp936.h"
#include "harvest/search/SearchFixture.h"
#include "support/HttpServer.h"

namespace qorvane::harvest {
namespace {

using test::HttpServer;

// html is pasted into the page, and shown is what the stored columns must hold once references are
// decoded and tags removed.
struct ShownCompany {
  std::string path;                          // below the server's address
  std::map<std::string, std::string> html;   // column -> the page's markup of the value
  std::map<std::string, std::string> shown;  // column -> the value as the page shows it
};

// Two pages whose addresses share far more than their first 200 bytes, and a page full of
// markup and references.
std::vector<ShownCompany> Companies() {
  // 220 d's make the two company addresses share far more than 200 bytes; the test checks the
  // first 250.
  const std::string folder = "/company/" + std::string(220, 'd') + "/";
  // The plain form of the address. The first company's markup spells two of its characters as
  // references, which must decode to exactly these.
  const std::string address =
      "湖北省武汉市东湖新技术开发区光谷大道特一号国际企业中心三期二栋十五楼1501–1508室"
      "（光谷软件园东门对面）";
  return {
      {folder + "1.htm",
       {{"name", "武汉市诚邦邦电子科技股份有限公司"},
        {"tel", "0755-12345678，0755-87654321"},
        {"email", "International.Trade.Dep@ChengBang-Electric.cn"},
        {"address",
         "湖北省武汉市东湖新技术开发区光谷大道特&#x4E00;号国际企业中心三期二栋十五楼"
         "1501&#8211;1508室（光谷软件园东门对面）"},
        {"lxr", "王建国"},
        {"cs1", "通过<b>ISO9001</b>认证，主营PCB"}},
       {{"name", "武汉市诚邦邦电子科技股份有限公司"},
        {"tel", "0755-12345678，0755-87654321"},
        {"email", "International.Trade.Dep@ChengBang-Electric.cn"},
        {"address", address},
        {"lxr", "王建国"},
        {"cs1", "通过ISO9001认证，主营PCB"}}},
      {folder + "2.htm",
       {{"name", "武汉市诚邦邦电子科技股份有限公司第二分公司"},
        {"tel", "027-87654321，027-12345678"},
        {"email", "<a href=\"mailto:x\">Second.Branch.Offices.Dept@ChengBang-Tech.com</a>"},
        {"address", address},
        {"lxr", "李&nbsp;&nbsp;明"},
        {"cs1", "分公司"}},
       {{"name", "武汉市诚邦邦电子科技股份有限公司第二分公司"},
        {"tel", "027-87654321，027-12345678"},
        {"email", "Second.Branch.Offices.Dept@ChengBang-Tech.com"},
        {"address", address},
        {"lxr", "李 明"},
        {"cs1", "分公司"}}},
      {"/c/3.htm",
       {{"name",
         "<b>ABB</b>（中国）电气&amp;自动化系统工程技术研究开发有限公司&middot;&#21326;南区"},
        {"tel", "<span>0755-12345678</span>，<span>0755-87654321</span>"},
        {"email", "<b>Sales</b>&#64;ABB-China-Electric-Automation.com.cn"},
        {"address", "深圳市南山区科技园&lt;南区&gt;&quot;A&quot;栋&amp;lt;8&amp;gt;楼"},
        {"lxr", "<i>Mr.</i>&nbsp;Zhang"},
        {"cs1", "A&amp;B贸易&copy 2024"}},
       {{"name", "ABB（中国）电气&自动化系统工程技术研究开发有限公司·华南区"},
        {"tel", "0755-12345678，0755-87654321"},
        {"email", "Sales@ABB-China-Electric-Automation.com.cn"},
        {"address", "深圳市南山区科技园<南区>\"A\"栋&lt;8&gt;楼"},
        {"lxr", "Mr. Zhang"},
        {"cs1", "A&B贸易© 2024"}}},
  };
}

// Each value sits between its label and </p>, matching the engine's lazy patterns, and the name
// sits in <h1>.
std::string CompanyPage(const ShownCompany& company) {
  const auto& html = company.html;
  return "<html><body><h1>" + html.at("name") + "</h1><p>电话：" + html.at("tel") +
         "</p><p>邮箱：" + html.at("email") + "</p><p>地址：" + html.at("address") +
         "</p><p>联系人：" + html.at("lxr") + "</p><p>简介：" + html.at("cs1") +
         "</p></body></html>";
}

// bm: 0 the site is written in GBK, 1 in UTF-8.
class StoredValues : public ::testing::TestWithParam<int> {
 protected:
  // For GBK runs the UTF-8 source text is converted to CP936; for UTF-8 runs it is sent unchanged.
  std::string Encoded(const std::string& utf8) const {
    return GetParam() == 0 ? text::Utf8ToCp936(utf8) : utf8;
  }

  HttpServer server_;
  test::SearchFixture search_;
};

TEST_P(StoredValues, EveryValueIsStoredWholeAndAsThePageShowsIt) {
  const std::vector<ShownCompany> companies = Companies();
  const std::string first = server_.Url(companies[0].path);
  // Guards the premise: if the two addresses already differed within 250 bytes, a shortened
  // notefrom would go unnoticed.
  ASSERT_EQ(first.substr(0, 250), server_.Url(companies[1].path).substr(0, 250));
  std::string list = "<html><ul>";
  for (const ShownCompany& company : companies) {
    list += "<li><a href=\"" + company.path + "\">x</a></li>";
    // Each page is encoded once, when its route is set, and captured by value.
    server_.Route(company.path, [page = Encoded(CompanyPage(company))](const auto&) {
      return HttpServer::Response(200, page);
    });
  }
  server_.Route("/list_1.htm", [page = Encoded(list + "</ul></html>")](const auto&) {
    return HttpServer::Response(200, page);
  });
  store::Engine engine;
  engine.ID = 1;
  engine.NAME = "长名目录";
  engine.DQ = 5;
  engine.bm = GetParam();
  engine.tableurl = server_.Url("/list_(PAGENUM).htm");
  engine.TABLETEMPLATE = "href=\"([^\"]+)\"||(ID)";
  engine.PAGECOUNT = 1;
  engine.ComName = "<h1>(.*?)</h1>";
  engine.ComTel = "电话：(.*?)</p>";
  engine.ComEmail = "邮箱：(.*?)</p>";
  engine.ComAddress = "地址：(.*?)</p>";
  engine.ComLxr = "联系人：(.*?)</p>";
  engine.cs[0] = "简介：(.*?)</p>";
  search_.AddEngine(engine);
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd());

  // One record per page, so the long shared prefix must not merge the two addresses into a
  // duplicate.
  ASSERT_EQ(search_.StoredCount(), static_cast<std::int64_t>(companies.size()));
  for (const ShownCompany& company : companies) {
    const std::string source = server_.Url(company.path);
    const store::Query stored = search_.stores.Stores().OpenCompanyQuery(
        "select * from cominfo where notefrom=?", {source});
    ASSERT_FALSE(stored.Eof()) << source;
    // Only the columns in shown are checked; e.g. 李&nbsp;&nbsp;明 must be stored as 李 明.
    for (const auto& [column, value] : company.shown) {
      EXPECT_EQ(stored.Text(column), value) << column << " of " << company.path;
    }
  }
}

// Names the two runs Gbk and Utf8.
INSTANTIATE_TEST_SUITE_P(SiteEncodings, StoredValues, ::testing::Values(0, 1),
                         [](const auto& site) { return site.param == 0 ? "Gbk" : "Utf8"; });

}  // namespace
}  // namespace qorvane::harvest
