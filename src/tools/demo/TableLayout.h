#pragma once

// Company pages laid out as a table of labelled rows, the layout of most GB2312-era
// directories, and the engine field templates that read them.

#include <string>
#include <string_view>

#include "store/Engine.h"
#include "tools/demo/DemoCompany.h"
#include "tools/demo/PageWriter.h"

namespace qorvane::demo {

struct TablePageExtras {
  // When set, telephone, mobile, fax and e-mail are left out of the page and shown on this
  // contact page (a file name in the same folder) behind a link "联系方式".
  std::string contactPage;
  // Navigation boilerplate in the page's encoding, put before the company (bench pages).
  std::string_view encodedFiller;
};

std::string TableCompanyPage(PageEncoding encoding, const DemoCompany& company,
                             const TablePageExtras& extras = {});

// The contact page of TablePageExtras::contactPage: telephone, mobile, fax and e-mail only.
std::string TableContactPage(PageEncoding encoding, const DemoCompany& company);

// A news article under the company's banner; the banner is marked up like a company name,
// so only an exclusion rule keeps such a page out of a harvest.
std::string TableNewsPage(PageEncoding encoding, const DemoCompany& company,
                          std::string_view headline);

struct TableTemplateOptions {
  bool capital = false;       // cs1 takes the registered capital
  bool contactPages = false;  // the name template fetches the contact pages
};

// Sets every field template of the engine (in memory form) for this layout.
void ApplyTableTemplates(store::Engine& engine, TableTemplateOptions options);

}  // namespace qorvane::demo
