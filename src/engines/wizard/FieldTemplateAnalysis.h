#pragma once

// The wizard's field templates from two company pages of one site: a label found on both
// pages whose following text differs gives the HTML of page A around that text, the text
// replaced by a capture group. The company name, contact person and title, when no label
// gave them, are looked for by the words such values hold.

#include <string>
#include <string_view>
#include <vector>

#include "engines/wizard/WizardLog.h"

namespace qorvane::engines {

// Words of the values of the first three rows: the company name, contact person and title.
struct ValueWords {
  std::vector<std::string> companyName;
  std::vector<std::string> contact;
  std::vector<std::string> jobTitle;
};

// Fills the empty entries of templates (one per field row, in row order; rowKeywords holds
// each row's ","-separated label words); an entry that holds a template is kept. Either page
// may be empty. In debug mode every text of both pages is logged too.
void DeriveFieldTemplates(std::string_view pageA, std::string_view pageB,
                          const std::vector<std::string>& rowKeywords, const ValueWords& words,
                          bool debugMode, const WizardLog& log,
                          std::vector<std::string>& templates);

}  // namespace qorvane::engines
