#pragma once

// The field templates of one engine, parsed and compiled once, applied to company pages:
// sub-page links of the name template, split mode and normal mode.
//
// Immutable once built: one object serves every extractor thread of a search.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "harvest/template/Company.h"
#include "harvest/template/FieldMatcher.h"
#include "harvest/template/FieldTemplates.h"

namespace qorvane::harvest {

class Pattern;
class PatternCache;

// Fetches one absolute address and returns the page as program text; empty when the fetch
// fails.
using PageFetch = std::function<std::string(const std::string& address)>;

class CompanyTemplate {
 public:
  CompanyTemplate(const FieldTemplates& templates, PatternCache& patterns);

  // The record of a company page. Sub-page links found on the page are resolved against
  // pageAddress and fetched through fetch (none are fetched without one); their text is
  // appended to the page before the fields are matched. Any error empties the whole record.
  Company Extract(std::string_view page, std::string_view pageAddress,
                  const PageFetch& fetch) const;

 private:
  struct SubPageRule {
    std::shared_ptr<const Pattern> pattern;
    std::string addressTemplate;  // empty: the cleaned whole match is the link
  };

  std::string WithSubPages(std::string_view page, std::string_view pageAddress,
                           const PageFetch& fetch) const;
  void FillSplitMode(std::string_view text, Company& company) const;
  void FillNormalMode(std::string_view text, Company& company) const;

  std::vector<SubPageRule> subPageRules_;
  bool splitMode_ = false;
  // Normal mode: the name template proper. Split mode: the optional name template.
  FieldMatcher name_;
  bool hasName_ = false;
  FieldMatcher block_;                    // split mode only
  std::string cellSeparator_;             // split mode only
  std::vector<std::string> cellIndexes_;  // split mode: the templates as cell numbers
  std::vector<FieldMatcher> fields_;      // normal mode
  std::vector<FieldMatcher> custom_;      // cs1 … cs8, both modes
};

}  // namespace qorvane::harvest
