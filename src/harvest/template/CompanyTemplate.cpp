/*
 * Compiles a company's field templates into matchers once, then extracts a Company from page text.
 * Text before "$$" in the name template holds sub-page rules, whose fetched pages are appended to
 * the text. "(SPLIT)" chooses split mode: one block match is cut into cells, and each field's raw
 * template text selects from them. Otherwise each field runs its own matcher. Custom fields use
 * their own matchers in both modes.
 */
#include "harvest/template/CompanyTemplate.h"

#include <array>
#include <cstddef>
#include <exception>

#include "base/Strings.h"
#include "harvest/address/UrlResolution.h"
#include "harvest/template/Pattern.h"
#include "harvest/template/PatternCache.h"
#include "harvest/template/TemplateMatch.h"
#include "harvest/template/TemplateText.h"
#include "harvest/template/TextCleaning.h"

namespace qorvane::harvest {
namespace {

// Split mode caps names at 50 characters; normal mode caps them at 150.
constexpr std::size_t kNameMaxLength = 150;
constexpr std::size_t kSplitNameMaxLength = 50;
constexpr std::size_t kBlockMaxLength = 1000;
constexpr std::size_t kCustomMaxLength = 8000;

constexpr std::string_view kSubPageEnd = "$$";
constexpr std::string_view kSplitSwitch = "(SPLIT)";
constexpr std::string_view kAlternatives = "||";

// Every field after the name that both modes fill from its own template.
struct FieldRule {
  // Member pointers let one loop move each field with its own cap.
  std::string FieldTemplates::*source;
  std::string Company::*target;
  std::size_t maxLength;
};

constexpr std::array<FieldRule, 11> kFieldRules = {{
    {&FieldTemplates::ComLxr, &Company::lxr, 30},
    {&FieldTemplates::ComZW, &Company::zw, 50},
    {&FieldTemplates::ComJYFW, &Company::jyfw, 150},
    {&FieldTemplates::ComTel, &Company::tel, 50},
    {&FieldTemplates::ComFax, &Company::fax, 50},
    {&FieldTemplates::commobile, &Company::mobile, 30},
    {&FieldTemplates::ComAddress, &Company::address, 255},
    {&FieldTemplates::ComPostCode, &Company::postcode, 10},
    {&FieldTemplates::ComEmail, &Company::email, 150},
    {&FieldTemplates::ComUrl, &Company::url, 200},
    {&FieldTemplates::jj, &Company::jj, 8000},
}};

}  // namespace

CompanyTemplate::CompanyTemplate(const FieldTemplates& templates, PatternCache& patterns) {
  std::string_view proper = templates.ComName;
  // Rules are separated by "||"; in each one a pattern comes first, then an optional address
  // template after "^". "A^x?id=(ID)||B" gives two rules, the second with an empty template.
  if (const TemplateCut cut = CutAtFirst(proper, kSubPageEnd); cut.tail) {
    proper = *cut.tail;
    for (const std::string& rule : SplitText(cut.head, kAlternatives)) {
      const TemplateCut parts = CutAtFirst(rule, "^");
      subPageRules_.push_back(
          {patterns.Get(parts.head), std::string(parts.tail.value_or(std::string_view()))});
    }
  }

  // After "(SPLIT)", "||" parts the cell separator from an optional name template.
  if (const TemplateCut cut = CutAtFirst(proper, kSplitSwitch); cut.tail) {
    splitMode_ = true;
    block_ = FieldMatcher(cut.head, patterns);
    const TemplateCut rest = CutAtFirst(*cut.tail, kAlternatives);
    cellSeparator_ = rest.head;
    // Without a name template FillSplitMode takes the name from the cells with selector "0".
    hasName_ = rest.tail && !rest.tail->empty();
    if (hasName_) {
      name_ = FieldMatcher(*rest.tail, patterns);
    }
    // Kept in kFieldRules order, because FillSplitMode pairs them by index.
    for (const FieldRule& rule : kFieldRules) {
      cellIndexes_.push_back(templates.*rule.source);
    }
  } else {
    name_ = FieldMatcher(proper, patterns);
    for (const FieldRule& rule : kFieldRules) {
      fields_.emplace_back(templates.*rule.source, patterns);
    }
  }

  // Extract writes custom_[i] into cs[i], so templates.cs may hold at most eight entries.
  for (const std::string& custom : templates.cs) {
    custom_.emplace_back(custom, patterns);
  }
}

Company CompanyTemplate::Extract(std::string_view page, std::string_view pageAddress,
                                 const PageFetch& fetch) const {
  Company company;
  try {
    const std::string text = WithSubPages(page, pageAddress, fetch);
    if (splitMode_) {
      FillSplitMode(text, company);
    } else {
      FillNormalMode(text, company);
    }
    for (std::size_t i = 0; i < custom_.size(); ++i) {
      company.cs[i] = custom_[i].Match(text, kCustomMaxLength);
    }
    company.url = CheckUrlText(company.url);
  } catch (const std::exception&) {
    return Company{};
  }
  return company;
}

std::string CompanyTemplate::WithSubPages(std::string_view page, std::string_view pageAddress,
                                          const PageFetch& fetch) const {
  std::string text(page);
  // Without a fetch function the sub-page rules are skipped.
  if (!fetch) {
    return text;
  }
  for (const SubPageRule& rule : subPageRules_) {
    // Each rule searches the original page and uses only its first match.
    const auto match = rule.pattern->FindFirst(page);
    if (!match) {
      continue;
    }
    // Without an address template the whole match is the link; otherwise the cleaned first group
    // replaces each "(ID)".
    const std::string link =
        rule.addressTemplate.empty()
            ? CleanLink(match->whole)
            : text::ReplaceAll(rule.addressTemplate, "(ID)", CleanLink(match->group1));
    // Resolved against the page's address; the fetched text is appended with no separator.
    text += fetch(ResolveUrl(pageAddress, link));
  }
  return text;
}

void CompanyTemplate::FillSplitMode(std::string_view text, Company& company) const {
  const std::vector<std::string> cells =
      SplitText(block_.Match(text, kBlockMaxLength), cellSeparator_);
  company.name = hasName_ ? name_.Match(text, kSplitNameMaxLength)
                          : GetMatchMB3(cells, "0", kSplitNameMaxLength);
  for (std::size_t i = 0; i < kFieldRules.size(); ++i) {
    company.*kFieldRules[i].target = GetMatchMB3(cells, cellIndexes_[i], kFieldRules[i].maxLength);
  }
}

void CompanyTemplate::FillNormalMode(std::string_view text, Company& company) const {
  company.name = name_.Match(text, kNameMaxLength);
  for (std::size_t i = 0; i < kFieldRules.size(); ++i) {
    company.*kFieldRules[i].target = fields_[i].Match(text, kFieldRules[i].maxLength);
  }
}

}  // namespace qorvane::harvest
