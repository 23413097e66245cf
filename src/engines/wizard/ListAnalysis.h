#pragma once

// The template wizard's run over one list page, up to the two company pages its field
// templates are derived from: the page fetched, its links read, the list template and the
// list-page address pattern found and checked together, each step reported in the log. The
// field templates then come from the two pages through DeriveFieldTemplates.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/authoring/EditorFetch.h"
#include "engines/wizard/ListPagePattern.h"
#include "engines/wizard/WizardLog.h"

namespace qorvane::engines {

struct ListAnalysisSettings {
  bool debugMode = false;       // every text of the page is logged with its link
  bool refererSupport = false;  // pages come through the socket request, without a referer
  std::vector<std::string> linkTagsPassedOver;
  std::vector<std::string> companyNameWords;
};

// What the runs found; each run replaces what it gets to, earlier results stay otherwise.
struct ListAnalysisFindings {
  std::string listTemplate;
  std::string pagePattern;
  // The site's encoding told from the analysed page (1 UTF-8, otherwise CP936); none until a
  // page was fetched.
  std::optional<int> bm;
  std::vector<std::string> allTargets;  // every link target of the analysed page
  std::string companyLinkA;             // a company link of the analysed page
  std::string companyLinkB;             // the last company link on page 3 of the pattern
};

// Two company pages of the site, as program text (empty when one could not be fetched).
struct CompanyPagePair {
  std::string pageA;
  std::string pageB;
};

// Runs the analysis of the page at address (trimmed, not empty). The analysed page's encoding
// decides how every page of the run is read. The company pages when the run got through the
// check; nullopt when it ended earlier, its reason the last log line.
std::optional<CompanyPagePair> RunListAnalysis(
    std::string_view address, const ListAnalysisSettings& settings, const PageFetch& fetch,
    const NextPageQuestion& askNextPage, const WizardLog& log, ListAnalysisFindings& findings);

}  // namespace qorvane::engines
