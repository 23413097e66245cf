/*
 * Builds a small loopback site from the demo site's data: company pages taken from the demo pages
 * of one engine's records, and list pages that cycle through those companies. Every body is
 * converted from UTF-8 to CP936 once, when its route is installed.
 */
#include "support/WideDemoListing.h"

#include "base/Cp936.h"
#include "base/Strings.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::test {
namespace {

constexpr int kDemoCardEngine = 9003;
constexpr int kListPages = 3;

std::string DemoPageBody(const std::string& path) {
  for (const demo::DemoPage& page : demo::DemoSitePages()) {
    if (page.path == path) {
      return page.body;
    }
  }
  // An unknown path yields an empty body, which is then served as an empty page.
  return {};
}

std::string CompanyPath(std::size_t index) {
  // Index 0 maps to /com/100.htm and index 5 to /com/105.htm.
  return "/com/" + std::to_string(100 + index) + ".htm";
}

}  // namespace

WideDemoListing::WideDemoListing() {
  for (const demo::ExpectedRecord& record : demo::ExpectedDemoRecords(0)) {
    if (record.engineId == kDemoCardEngine) {
      companies_.push_back(record.company);
    }
  }
  for (std::size_t i = 0; i < companies_.size(); ++i) {
    // The served page is the demo page whose path is notefrom from its "/u8/" part on. A notefrom
    // without that part makes substr throw std::out_of_range.
    const std::string& source = companies_[i].notefrom;
    // Served in CP936, the page declares it: a page whose meta names another encoding would
    // mislead an engine that reads each page by what it says.
    Serve(CompanyPath(i),
          text::ReplaceAll(DemoPageBody(source.substr(source.find("/u8/"))),
                           "<meta charset=\"utf-8\">", "<meta charset=\"gb2312\">"));
  }
  for (int page = 1; page <= kListPages; ++page) {
    Serve("/list_" + std::to_string(page) + ".htm", ListPage(page));
  }
}

std::string WideDemoListing::ListPageUrl(int page) const {
  return server_.Url("/list_" + std::to_string(page) + ".htm");
}

std::string WideDemoListing::ListPage(int page) const {
  std::string html = "<html><body><a href=\"/index.htm\">首页</a><ul>\r\n";
  for (int k = 0; k < kPerPage; ++k) {
    // With six companies, page 2 lists indexes 4, 5, 0 and 1.
    const std::size_t i = static_cast<std::size_t>((page - 1) * kPerPage + k) % companies_.size();
    html += "<li><a href=\"" + CompanyPath(i) + "\" target=\"_blank\">" + companies_[i].name +
            "</a></li>\r\n";
  }
  return html + "</ul><a href=\"list_" + std::to_string(page + 1) +
         ".htm\">下一页</a></body></html>";
}

void WideDemoListing::Serve(const std::string& path, const std::string& text) {
  server_.Route(path, [body = text::Utf8ToCp936(text)](const HttpServer::Request&) {
    return HttpServer::Response(200, body);
  });
}

}  // namespace qorvane::test
