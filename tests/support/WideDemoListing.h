#pragma once

// A listing of the demo site's UTF-8 company pages served on loopback in CP936 (their meta
// declaration changed to match), four companies to a list page (the demo site's own listings
// hold fewer), so the template wizard's check on pages 1 and 3 can pass. Page n lists the
// companies from (n - 1) * 4 on, starting over after the last; every page links to the next
// as "下一页".

#include <string>
#include <vector>

#include "harvest/template/Company.h"
#include "support/HttpServer.h"

namespace qorvane::test {

class WideDemoListing {
 public:
  static constexpr int kPerPage = 4;

  WideDemoListing();

  // The address of list page n.
  std::string ListPageUrl(int page) const;
  std::string Url(const std::string& path) const { return server_.Url(path); }
  // The companies in listing order, as the demo site expects them harvested.
  const std::vector<harvest::Company>& Companies() const { return companies_; }

 private:
  std::string ListPage(int page) const;
  void Serve(const std::string& path, const std::string& text);

  std::vector<harvest::Company> companies_;
  HttpServer server_;
};

}  // namespace qorvane::test
