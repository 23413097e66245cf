/*
 * Renders a directory list page: breadcrumb, a featured box and a news box, an optional summary
 * line, the company list with each main business after its link, and the pager. Everything goes
 * through one PageWriter, so every text is converted to the page's encoding. Company and box links
 * go through AddLink; pager links are written inline.
 */
#include "tools/demo/ListPage.h"

namespace qorvane::demo {
namespace {

void AddLink(PageWriter& page, const ListItem& item) {
  page.Add("<a href=\"").Add(item.href).Add("\" target=\"_blank\">").Add(item.text).Add("</a>");
}

void AddBox(PageWriter& page, const char* cssClass, const char* caption,
            const std::vector<ListItem>& items) {
  // An empty list writes nothing, not even the caption, so a page without featured or news items
  // carries no empty box.
  if (items.empty()) {
    return;
  }
  page.Add("<div class=\"").Add(cssClass).Add("\">").Add(caption);
  for (const ListItem& item : items) {
    page.Add(" ");
    AddLink(page, item);
  }
  page.Line("</div>");
}

}  // namespace

std::string RenderListPage(PageEncoding encoding, const ListPageContent& content) {
  PageWriter page(encoding);
  page.BeginHtml(content.title + " - 演示企业名录");
  page.Add("<div class=\"crumb\"><a href=\"/index.htm\">演示企业名录</a> &gt; ")
      .Add(content.title)
      .Line("</div>");
  AddBox(page, "tj", "推荐企业：", content.featured);
  AddBox(page, "news", "行业资讯：", content.news);
  if (!content.summary.empty()) {
    page.Add("<p class=\"summary\">").Add(content.summary).Line("</p>");
  }
  page.Line("<ul class=\"list\">");
  for (const ListItem& item : content.companies) {
    page.Add("<li>");
    AddLink(page, item);
    if (!item.note.empty()) {
      page.Add(" <span class=\"zy\">主营：").Add(item.note).Add("</span>");
    }
    page.Line("</li>");
  }
  page.Line("</ul>");
  page.Add("<div class=\"pages\">").Add(content.pageInfo);
  for (const ListItem& item : content.pager) {
    page.Add(" <a href=\"").Add(item.href).Add("\">").Add(item.text).Add("</a>");
  }
  page.Line("</div>");
  page.EndHtml();
  return page.Take();
}

}  // namespace qorvane::demo
