#pragma once

// Made-up but plausible Chinese company data for the demo and bench sites. Every value is
// already in the form the field templates of the demo engines extract it in, so a page's
// expected record is the company's own fields.

#include <string>

namespace qorvane::demo {

struct DemoCompany {
  std::string name;
  std::string lxr;  // contact person with "先生" or "女士"
  std::string zw;
  std::string jyfw;
  std::string tel;
  std::string fax;  // empty for companies without a fax line
  std::string mobile;
  std::string address;
  std::string postcode;
  std::string email;
  std::string url;  // empty for companies without a home page
  std::string jj;
  std::string capital;  // registered capital, an extra field
};

enum class Trade {
  kAny,        // the industry follows from the number
  kMachinery,  // every name holds "机械", for keyword-search results
};

// The company with that number: the same number always gives the same company, and the
// numbers below 60 give different names and e-mail domains.
DemoCompany MakeDemoCompany(int number, Trade trade = Trade::kAny);

}  // namespace qorvane::demo
