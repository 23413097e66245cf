#pragma once

// The company pages a list page hands out, found the one way both the search and the engine
// check find them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "harvest/template/ListTemplate.h"

namespace qorvane::harvest {

struct CompanyLinks {
  std::vector<std::string> addresses;  // resolved against the list page, in page order
  std::vector<std::string> trace;      // debug-log lines; only when asked for
};

// Asked once for each resolved address that passed the other filters; false drops it as a
// page handed out before.
using FirstTimeFilter = std::function<bool(const std::string& address)>;

// Every link the list template finds on the page, without links of another scheme than
// http(s) and those whose resolved address holds their rule's exclusion text, resolved
// against listAddress.
CompanyLinks CompanyLinksOf(const ListTemplate& listTemplate, const std::string& listAddress,
                            std::string_view page, const FirstTimeFilter& firstTime, bool tracing);

}  // namespace qorvane::harvest
