/*
 * Turns an engine's field templates into an extractor for company records. The constructor parses
 * the name template once. Text ending in "$$" lists sub-page rules. A "(SPLIT)" marker switches to
 * split mode, where one block is cut into cells and each field template selects a cell; otherwise
 * every field gets its own matcher. Extract appends fetched sub-pages to the page, fills the
 * record in the chosen mode, then fills the custom fields and checks the url. kFieldRules ties the
 * two modes together, because its order fixes both fields_ and cellIndexes_.
 */
#include "harvest/CompanyTemplate.h"

#include <array>
#include <cstddef>
#include <exception>

#include "base/Strings.h"
#include "harvest/Pattern.h"
#include "harvest/PatternCache.h"
#include "harvest/TemplateMatch.h"
#include "harvest/TemplateText.h"
#include "harvest/TextCleaning.h"
#include "harvest/UrlResolution.h"

namespace qorvane::harvest {
namespace {

constexpr std::size_t kNameMaxLength = 150;
constexpr std::size_t kSplitNameMaxLength = 50;
constexpr std::size_t kBlockMaxLength = 1000;
constexpr std::size_t kCustomMaxLength = 8000;

constexpr std::string_view kSubPageEnd = "$$";
constexpr std::string_view kSplitSwitch = "(SPLIT)";
constexpr std::string_view kAlternatives = "||";

// Every field after the name that both modes fill from its own template.
struct FieldRule {
  std::string FieldTemplates::*source;
  std::string TCompany::*target;
  std::size_t maxLength;
};

// Index i here is also index i into fields_ and cellIndexes_, so the entries must stay in step
// with them.
constexpr std::array<FieldRule, 11> kFieldRules = {{
    {&FieldTemplates::ComLxr, &TCompany::lxr, 30},
    {&FieldTemplates::ComZW, &TCompany::zw, 50},
    {&FieldTemplates::ComJYFW, &TCompany::jyfw, 150},
    {&FieldTemplates::ComTel, &TCompany::tel, 50},
    {&FieldTemplates::ComFax, &TCompany::fax, 50},
    {&FieldTemplates::commobile, &TCompany::mobile, 30},
    {&FieldTemplates::ComAddress, &TCompany::address, 255},
    {&FieldTemplates::ComPostCode, &TCompany::postcode, 10},
    {&FieldTemplates::ComEmail, &TCompany::email, 150},
    {&FieldTemplates::ComUrl, &TCompany::url, 200},
    {&FieldTemplates::jj, &TCompany::jj, 8000},
}};

}  // namespace

CompanyTemplate::CompanyTemplate(const FieldTemplates& templates, PatternCache& patterns) {
  std::string_view proper = templates.ComName;
  // Text before the first "$$" holds "||"-separated sub-page rules, each written
  // "pattern^address"; the name template proper is what follows the "$$".
  if (const TemplateCut cut = CutAtFirst(proper, kSubPageEnd); cut.tail) {
    proper = *cut.tail;
    for (const std::string& rule : SplitText(cut.head, kAlternatives)) {
      const TemplateCut parts = CutAtFirst(rule, "^");
      // A rule without "^" gets an empty address template, so the whole match is then used as the
      // link.
      subPageRules_.push_back(
          {patterns.Get(parts.head), std::string(parts.tail.value_or(std::string_view()))});
    }
  }

  // After "(SPLIT)" comes the cell separator and then, after "||", an optional name template; the
  // part before "(SPLIT)" finds the block.
  if (const TemplateCut cut = CutAtFirst(proper, kSplitSwitch); cut.tail) {
    splitMode_ = true;
    block_ = FieldMatcher(cut.head, patterns);
    const TemplateCut rest = CutAtFirst(*cut.tail, kAlternatives);
    cellSeparator_ = rest.head;
    // Without a name template, FillSplitMode reads the name from cell "0".
    hasName_ = rest.tail && !rest.tail->empty();
    if (hasName_) {
      name_ = FieldMatcher(*rest.tail, patterns);
    }
    for (const FieldRule& rule : kFieldRules) {
      // In split mode the field templates are not patterns but cell selectors, later passed to
      // GetMatchMB3.
      cellIndexes_.push_back(templates.*rule.source);
    }
  } else {
    name_ = FieldMatcher(proper, patterns);
    for (const FieldRule& rule : kFieldRules) {
      fields_.emplace_back(templates.*rule.source, patterns);
    }
  }

  for (const std::string& custom : templates.cs) {
    custom_.emplace_back(custom, patterns);
  }
}

TCompany CompanyTemplate::Extract(std::string_view page, std::string_view pageAddress,
                                  const PageFetch& fetch) const {
  TCompany company;
  try {
    const std::string text = WithSubPages(page, pageAddress, fetch);
    if (splitMode_) {
      FillSplitMode(text, company);
    } else {
      FillNormalMode(text, company);
    }
    // Custom template i fills company.cs[i] and may match up to kCustomMaxLength.
    for (std::size_t i = 0; i < custom_.size(); ++i) {
      company.cs[i] = custom_[i].Match(text, kCustomMaxLength);
    }
    // The url is checked last, whichever mode filled it.
    company.url = CheckUrlText(company.url);
  } catch (const std::exception&) {
    return TCompany{};
  }
  return company;
}

std::string CompanyTemplate::WithSubPages(std::string_view page, std::string_view pageAddress,
                                          const PageFetch& fetch) const {
  std::string text(page);
  // Without a fetch function the sub-page rules are skipped and only the page itself is matched.
  if (!fetch) {
    return text;
  }
  for (const SubPageRule& rule : subPageRules_) {
    // Each rule is matched against the original page, not against the text grown by earlier
    // sub-pages.
    const auto match = rule.pattern->FindFirst(page);
    if (!match) {
      continue;
    }
    // With an address template, "(ID)" is replaced by the cleaned first group; the link is then
    // resolved against the page's own address before it is fetched.
    const std::string link =
        rule.addressTemplate.empty()
            ? CleanLink(match->whole)
            : text::ReplaceAll(rule.addressTemplate, "(ID)", CleanLink(match->group1));
    text += fetch(ResolveUrl(pageAddress, link));
  }
  return text;
}

void CompanyTemplate::FillSplitMode(std::string_view text, TCompany& company) const {
  const std::vector<std::string> cells =
      SplitText(block_.Match(text, kBlockMaxLength), cellSeparator_);
  // The name limit is 50 here and 150 in normal mode.
  company.name = hasName_ ? name_.Match(text, kSplitNameMaxLength)
                          : GetMatchMB3(cells, "0", kSplitNameMaxLength);
  for (std::size_t i = 0; i < kFieldRules.size(); ++i) {
    company.*kFieldRules[i].target = GetMatchMB3(cells, cellIndexes_[i], kFieldRules[i].maxLength);
  }
}

void CompanyTemplate::FillNormalMode(std::string_view text, TCompany& company) const {
  company.name = name_.Match(text, kNameMaxLength);
  for (std::size_t i = 0; i < kFieldRules.size(); ++i) {
    company.*kFieldRules[i].target = fields_[i].Match(text, kFieldRules[i].maxLength);
  }
}

}  // namespace qorvane::harvest
