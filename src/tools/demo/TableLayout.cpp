/*
 * Writes company, contact and news pages as labelled table rows through PageWriter, and sets the
 * engine field templates that read those pages back. The templates match the rows' exact markup,
 * the full-width label spacing and the CR LF line ends, so changing a label in an AddRow call
 * needs the same change in ApplyTableTemplates. TablePageExtras decides whether the contact rows
 * sit in the company table or on a separate contact page.
 */
#include "tools/demo/TableLayout.h"

namespace qorvane::demo {
namespace {

// Label and value are both written with Add, so a value may carry markup such as the mailto or
// home page link.
void AddRow(PageWriter& page, std::string_view label, std::string_view value) {
  page.Add("<tr><td class=\"lb\">").Add(label).Add("</td><td>").Add(value).Line("</td></tr>");
}

void AddContactRows(PageWriter& page, const DemoCompany& company) {
  AddRow(page, "电　　话：", company.tel);
  AddRow(page, "手　　机：", company.mobile);
  AddRow(page, "传　　真：", company.fax);
  AddRow(page, "电子邮件：", "<a href=\"mailto:" + company.email + "\">" + company.email + "</a>");
}

// The contact person in bold, the form of address after a non-breaking space.
std::string ContactPerson(const std::string& lxr) {
  // Splits at the last space only, so "王伟 经理" gives "<b>王伟</b>&nbsp;经理", and a name without a
  // space is returned unchanged.
  const std::size_t space = lxr.rfind(' ');
  if (space == std::string::npos) {
    return lxr;
  }
  return "<b>" + lxr.substr(0, space) + "</b>&nbsp;" + lxr.substr(space + 1);
}

std::string HomePage(const std::string& url) {
  return url.empty() ? std::string("暂无")
                     : "<a href=\"" + url + "\" target=\"_blank\">" + url + "</a>";
}

void BeginCompany(PageWriter& page, const std::string& name) {
  page.Line("<div class=\"crumb\"><a href=\"/index.htm\">演示企业名录</a> &gt; 企业详情</div>");
  page.Add("<h1 class=\"comname\">").Add(name).Line("</h1>");
}

}  // namespace

std::string TableCompanyPage(PageEncoding encoding, const DemoCompany& company,
                             const TablePageExtras& extras) {
  PageWriter page(encoding);
  page.BeginHtml(company.name + " - 演示企业名录");
  // The filler is already in the page's encoding, so it bypasses Add's conversion.
  page.AddEncoded(extras.encodedFiller);
  BeginCompany(page, company.name);
  page.Line("<table class=\"info\" width=\"100%\">");
  AddRow(page, "联 系 人：", ContactPerson(company.lxr));
  AddRow(page, "职　　务：", company.zw);
  AddRow(page, "主营产品：", company.jyfw);
  // With a contact page set, the four contact rows are left out here and are reached through the
  // link written after the table.
  if (extras.contactPage.empty()) {
    AddContactRows(page, company);
  }
  AddRow(page, "地　　址：", company.address);
  AddRow(page, "邮　　编：", company.postcode);
  AddRow(page, "公司网址：", HomePage(company.url));
  AddRow(page, "注册资本：", company.capital);
  page.Line("</table>");
  if (!extras.contactPage.empty()) {
    page.Add("<p class=\"more\"><a href=\"").Add(extras.contactPage).Line("\">联系方式</a></p>");
  }
  // Line ends the heading with CR LF, which the jj template expects between </h3> and <p>.
  page.Line("<h3>公司简介</h3>").Add("<p>").Add(company.jj).Line("</p>");
  page.EndHtml();
  return page.Take();
}

std::string TableContactPage(PageEncoding encoding, const DemoCompany& company) {
  PageWriter page(encoding);
  page.BeginHtml("联系方式");
  page.Line("<table class=\"contact\">");
  AddContactRows(page, company);
  page.Line("</table>");
  page.Line("<p>联系时请说明是在演示企业名录上看到的，谢谢！</p>");
  page.EndHtml();
  return page.Take();
}

std::string TableNewsPage(PageEncoding encoding, const DemoCompany& company,
                          std::string_view headline) {
  PageWriter page(encoding);
  page.BeginHtml(std::string(headline) + " - 行业资讯");
  BeginCompany(page, company.name);
  page.Add("<div class=\"article\"><h2>").Add(headline).Line("</h2>");
  page.Add("<p>近日，")
      .Add(company.name)
      .Line("召开年度客户答谢会，来自全国各地的经销商代表参加了会议。</p>");
  page.Line("</div>");
  page.EndHtml();
  return page.Take();
}

void ApplyTableTemplates(store::Engine& engine, TableTemplateOptions options) {
  engine.ComName = "<h1 class=\"comname\">(.*?)</h1>";
  if (options.contactPages) {
    // The pattern for the contact link, matching file names like contact_12.htm, is put in front
    // of the name template.
    engine.ComName.insert(0, "<a href=\"(contact_\\d+\\.htm)\">联系方式</a>^(ID)$$");
  }
  engine.ComLxr = "联 系 人：</td><td>(.*?)</td>";
  engine.ComZW = "职　　务：</td><td>(.*?)</td>";
  engine.ComJYFW = "主营产品：</td><td>(.*?)</td>";
  engine.ComTel = "电　　话：</td><td>(.*?)</td>";
  engine.commobile = "手　　机：</td><td>(.*?)</td>";
  engine.ComFax = "传　　真：</td><td>(:SP:)</td>";
  engine.ComAddress = "地　　址：</td><td>(.*?)</td>";
  engine.ComPostCode = "邮　　编：</td><td>(.*?)</td>";
  engine.ComEmail = "mailto:([^\"]+)\"";
  engine.ComUrl = "公司网址：</td><td>(.*?)</td>";
  engine.jj = "<h3>公司简介</h3>\r\n<p>(.*?)</p>";
  // Without the capital option, cs[0] is set empty, so a template from an earlier call is cleared.
  engine.cs[0] = options.capital ? "注册资本：</td><td>(.*?)</td>" : "";
}

}  // namespace qorvane::demo
