#include "tools/demo/BlockLayout.h"

#include <array>

namespace qorvane::demo {
namespace {

// The lines of the card in order: cell 0 is the name, cell i the field of kCells[i - 1].
struct Cell {
  std::string DemoCompany::*value;
  std::string store::Engine::*field;
};

constexpr std::array<Cell, 11> kCells = {{
    {&DemoCompany::lxr, &store::Engine::ComLxr},
    {&DemoCompany::zw, &store::Engine::ComZW},
    {&DemoCompany::jyfw, &store::Engine::ComJYFW},
    {&DemoCompany::tel, &store::Engine::ComTel},
    {&DemoCompany::fax, &store::Engine::ComFax},
    {&DemoCompany::mobile, &store::Engine::commobile},
    {&DemoCompany::address, &store::Engine::ComAddress},
    {&DemoCompany::postcode, &store::Engine::ComPostCode},
    {&DemoCompany::email, &store::Engine::ComEmail},
    {&DemoCompany::url, &store::Engine::ComUrl},
    {&DemoCompany::jj, &store::Engine::jj},
}};

constexpr std::string_view kLineBreak = "\r\n";

}  // namespace

std::string BlockCompanyPage(PageEncoding encoding, const DemoCompany& company) {
  PageWriter page(encoding);
  page.BeginHtml(company.name + "_名片");
  page.Line("<div class=\"crumb\"><a href=\"/index.htm\">演示企业名录</a> &gt; 企业名片</div>");
  page.Add("<pre class=\"card\">").Add(company.name);
  for (const Cell& cell : kCells) {
    page.Add(kLineBreak).Add(company.*cell.value);
  }
  page.Line("</pre>");
  page.EndHtml();
  return page.Take();
}

void ApplyBlockTemplates(store::Engine& engine) {
  engine.ComName = "<pre class=\"card\">(.*?)</pre>(SPLIT)" + std::string(kLineBreak);
  for (std::size_t i = 0; i < kCells.size(); ++i) {
    engine.*kCells[i].field = std::to_string(i + 1);
  }
  // A cell number past the last cell is passed over for the next one.
  engine.ComTel = "20||" + engine.ComTel;
}

}  // namespace qorvane::demo
