/*
 * Serves fixed update-site responses from a loopback HttpServer. Each setter installs a route that
 * returns its text with status 200, and RequestedPaths reports the request targets the server
 * logged. VersionPage and EngineRecordsetXml build bodies for those routes.
 */
#include "support/UpdateSite.h"

namespace qorvane::test {
namespace {

// Escapes only &, < and ", which is enough for values placed inside double-quoted attributes: for
// example A&"B becomes A&amp;&quot;B.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

void UpdateSite::SetVersionPage(const std::string& html) {
  // The lambda captures its own copy of the text, so the caller's string need not outlive the
  // route.
  server_.Route("/update/getver.asp",
                [html](const auto&) { return HttpServer::Response(200, html); });
}

void UpdateSite::SetUpdateList(const std::string& ini) {
  server_.Route(std::string("/update/EngineXML/") + kProductCode + "Update.txt",
                [ini](const auto&) { return HttpServer::Response(200, ini); });
}

void UpdateSite::SetEngineFile(const std::string& identity, const std::string& xml) {
  server_.Route("/update/EngineXML/" + identity + ".xml",
                [xml](const auto&) { return HttpServer::Response(200, xml); });
}

std::vector<std::string> UpdateSite::RequestedPaths() const {
  std::vector<std::string> paths;
  for (const HttpServer::Request& request : server_.Requests()) {
    paths.push_back(request.target);
  }
  return paths;
}

std::string VersionPage(const std::string& releaseDate, const std::string& dataTime) {
  std::string page = "<html><body>";
  // An empty releaseDate drops the date comment and an empty dataTime drops the SJStart comment,
  // so two empty texts give just the fixed paragraph inside html and body.
  if (!releaseDate.empty()) {
    page += "<!--date" + releaseDate + "Main -->";
  }
  page += "<p>Vantrel</p>";
  if (!dataTime.empty()) {
    page += "<!--SJStart" + dataTime + "SjEnd -->";
  }
  return page + "</body></html>";
}

std::string EngineRecordsetXml(const std::vector<std::pair<std::string, std::string>>& values) {
  std::string xml =
      "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'\n"
      "     xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'\n"
      "     xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>\n"
      "<s:Schema id='RowsetSchema'>\n<s:ElementType name='row' content='eltOnly'>\n";
  // Each column gets a string-typed AttributeType in the schema. Column names go in as given,
  // while values pass through XmlEscaped.
  for (const auto& [column, value] : values) {
    xml += "<s:AttributeType name='" + column +
           "' rs:number='1'><s:datatype dt:type='string'/>"
           "</s:AttributeType>\n";
  }
  xml += "</s:ElementType>\n</s:Schema>\n<rs:data>\n<z:row";
  // All values land on one z:row element. With no pairs the result still has a schema and an empty
  // <z:row/>.
  for (const auto& [column, value] : values) {
    xml += " " + column + "=\"" + XmlEscaped(value) + "\"";
  }
  return xml + "/>\n</rs:data>\n</xml>\n";
}

}  // namespace qorvane::test
