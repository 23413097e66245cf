/*
 * Writes one block per company: a heading with the name and a definition list of eleven labelled
 * values. Each field template is built from the same label placed between <dt> and <dd> tags.
 * Every entry is written even when its value is empty, which keeps the matches of different
 * templates lined up company by company.
 */
#include "tools/demo/DefinitionLayout.h"

#include <array>

namespace qorvane::demo {
namespace {

struct Entry {
  std::string_view label;
  std::string DemoCompany::*value;
  std::string store::Engine::*field;
};

constexpr std::array<Entry, 11> kEntries = {{
    {"联系人：", &DemoCompany::lxr, &store::Engine::ComLxr},
    {"职务：", &DemoCompany::zw, &store::Engine::ComZW},
    {"主营业务：", &DemoCompany::jyfw, &store::Engine::ComJYFW},
    {"联系电话：", &DemoCompany::tel, &store::Engine::ComTel},
    {"移动电话：", &DemoCompany::mobile, &store::Engine::commobile},
    {"传真号码：", &DemoCompany::fax, &store::Engine::ComFax},
    {"公司地址：", &DemoCompany::address, &store::Engine::ComAddress},
    {"邮政编码：", &DemoCompany::postcode, &store::Engine::ComPostCode},
    {"电子邮箱：", &DemoCompany::email, &store::Engine::ComEmail},
    {"公司主页：", &DemoCompany::url, &store::Engine::ComUrl},
    {"企业简介：", &DemoCompany::jj, &store::Engine::jj},
}};

}  // namespace

std::string DefinitionCompanyPage(PageEncoding encoding, std::string_view title,
                                  std::span<const DemoCompany> companies) {
  PageWriter page(encoding);
  page.BeginHtml(std::string(title) + " - 演示企业名录");
  page.Line("<div class=\"crumb\"><a href=\"/index.htm\">演示企业名录</a> &gt; 商铺</div>");
  for (const DemoCompany& company : companies) {
    page.Line("<div class=\"company\">");
    page.Add("<h2 class=\"name\">").Add(company.name).Line("</h2>");
    page.Line("<dl>");
    for (const Entry& entry : kEntries) {
      // Written for every entry, empty values included. Skipping one would shift the later
      // companies' matches onto earlier ones.
      page.Add("<dt>").Add(entry.label).Add("</dt><dd>").Add(company.*entry.value).Line("</dd>");
    }
    page.Line("</dl>");
    page.Line("</div>");
  }
  page.EndHtml();
  return page.Take();
}

void ApplyDefinitionTemplates(store::Engine& engine) {
  // The name heading sits outside the definition list, so this template never matches an entry.
  engine.ComName = "<h2 class=\"name\">(.*?)</h2>";
  for (const Entry& entry : kEntries) {
    // The lazy group stops at the first </dd>, so an empty value gives an empty match rather than
    // swallowing the next entry.
    engine.*entry.field = "<dt>" + std::string(entry.label) + "</dt><dd>(.*?)</dd>";
  }
}

}  // namespace qorvane::demo
