/*
 * Writes a company card whose items open with ItemStart of a label and end with </li>. The field
 * templates are built from the same ItemStart calls, so the page and its templates change
 * together. The home page comes after the nine plain items because it is written as a link and may
 * be empty.
 */
#include "tools/demo/CardLayout.h"

#include <array>
#include <string_view>

namespace qorvane::demo {
namespace {

struct Item {
  std::string_view label;
  std::string DemoCompany::*value;
  std::string store::Engine::*field;
};

constexpr std::array<Item, 9> kItems = {{
    {"联系人：", &DemoCompany::lxr, &store::Engine::ComLxr},
    {"职位：", &DemoCompany::zw, &store::Engine::ComZW},
    {"主营：", &DemoCompany::jyfw, &store::Engine::ComJYFW},
    {"电话：", &DemoCompany::tel, &store::Engine::ComTel},
    {"手机：", &DemoCompany::mobile, &store::Engine::commobile},
    {"传真：", &DemoCompany::fax, &store::Engine::ComFax},
    {"地址：", &DemoCompany::address, &store::Engine::ComAddress},
    {"邮编：", &DemoCompany::postcode, &store::Engine::ComPostCode},
    {"邮箱：", &DemoCompany::email, &store::Engine::ComEmail},
}};

constexpr std::string_view kHomePageLabel = "网址：";

// Shared by the page and the templates, so changing it here changes both.
std::string ItemStart(std::string_view label) {
  return "<li><span>" + std::string(label) + "</span>";
}

}  // namespace

std::string CardCompanyPage(PageEncoding encoding, const DemoCompany& company) {
  PageWriter page(encoding);
  page.BeginHtml(company.name + "_企业黄页");
  page.Line("<div class=\"card\">");
  page.Add("<div class=\"title\">").Add(company.name).Line("</div>");
  page.Line("<ul class=\"contact\">");
  for (const Item& item : kItems) {
    page.Add(ItemStart(item.label)).Add(company.*item.value).Line("</li>");
  }
  page.Add(ItemStart(kHomePageLabel));
  // A company with no url still gets the item, with the label and nothing after it.
  if (!company.url.empty()) {
    page.Add("<a href=\"")
        .Add(company.url)
        .Add("\" target=\"_blank\">")
        .Add(company.url)
        .Add("</a>");
  }
  page.Line("</li>");
  page.Line("</ul>");
  page.Add("<div class=\"intro\"><h3>公司介绍</h3><p>").Add(company.jj).Line("</p></div>");
  page.Line("</div>");
  page.EndHtml();
  return page.Take();
}

void ApplyCardTemplates(store::Engine& engine) {
  engine.ComName = "<div class=\"title\">(.*?)</div>";
  for (const Item& item : kItems) {
    // Each template is the item's opening text, the (:SP:) mark and the closing </li>, built for
    // all nine labelled items.
    engine.*item.field = ItemStart(item.label) + "(:SP:)</li>";
  }
  engine.ComUrl = ItemStart(kHomePageLabel) + "(:SP:)</li>";
  // Anchored on the heading, so the lazy group stops at the first </p> of the introduction.
  engine.jj = "<h3>公司介绍</h3><p>(.*?)</p>";
}

}  // namespace qorvane::demo
