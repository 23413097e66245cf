#pragma once

// A loopback update server for tests: the version page, the update list and engine files of
// product "Vantrel", each served as set; anything not set is answered 404.

#include <string>
#include <utility>
#include <vector>

#include "support/HttpServer.h"

namespace qorvane::test {

class UpdateSite {
 public:
  static constexpr const char* kProductCode = "Vantrel";

  // "http://127.0.0.1:<port>/", the installation's server address.
  std::string Address() const { return server_.Url("/"); }
  HttpServer& Server() { return server_; }

  void SetVersionPage(const std::string& html);
  void SetUpdateList(const std::string& ini);
  void SetEngineFile(const std::string& identity, const std::string& xml);
  // The paths asked for so far, in order.
  std::vector<std::string> RequestedPaths() const;

 private:
  HttpServer server_;
};

// A version page with the markers given; an empty text leaves its marker out.
std::string VersionPage(const std::string& releaseDate, const std::string& dataTime);

// One engine row as a saved recordset: every column declared in the schema part, the row
// holding the values.
std::string EngineRecordsetXml(const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace qorvane::test
