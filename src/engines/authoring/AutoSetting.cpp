/*
 * Fills in an engine draft from live pages. RunAutoSetting checks the list address and list
 * template, optionally fetches the category page, then fetches the first list page, derives a page
 * count from rules when the draft has none, follows the list template's first match to a company
 * page, and derives each blank field template from that page. Results gather in an
 * AutoSettingOutcome, and ApplyTo writes them into the draft only when no problem was found and
 * the category page answered.
 */
#include "engines/authoring/AutoSetting.h"

#include <exception>

#include "base/Strings.h"
#include "engines/authoring/AddressList.h"
#include "engines/authoring/TemplateFromKeywords.h"
#include "harvest/address/UrlComposition.h"
#include "harvest/address/UrlResolution.h"
#include "harvest/template/Pattern.h"
#include "harvest/template/TemplateText.h"
#include "harvest/template/TextCleaning.h"
#include "store/Settings.h"

namespace qorvane::engines {
namespace {

constexpr int kFirstListPage = 1;

// The first list-page address of the box as a search would fetch it first; empty when an
// expression in it fails.
std::string FirstListPage(std::string_view box) {
  const std::vector<std::string> addresses = SplitAddressList(text::TrimControl(box));
  if (addresses.empty()) {
    return {};
  }
  try {
    // The callback answers every key lookup with empty text, and no values are passed.
    const std::string keyed = harvest::SubstituteKeys(
        addresses.front(), {}, [](std::string_view) { return std::string(); });
    return harvest::ExpandPageUrl(keyed, kFirstListPage);
  } catch (const std::exception&) {
    // An empty result makes RunAutoSetting skip the list page fetch.
    return {};
  }
}

// The company-page address of the list template's first match on the list page; empty
// without a match.
std::string FirstCompanyAddress(std::string_view listPage, std::string_view listTemplate,
                                const std::string& listAddress) {
  // The head before "||" is the pattern matched on the list page; with a tail, "(ID)" in it is
  // replaced by the cleaned first group to build the link, otherwise the cleaned whole match is
  // the link.
  const harvest::TemplateCut cut = harvest::CutAtFirst(listTemplate, "||");
  const harvest::Pattern pattern(cut.head);
  const auto match = pattern.FindFirst(listPage);
  if (!match) {
    return {};
  }
  const std::string link =
      cut.tail ? text::ReplaceAll(*cut.tail, "(ID)", harvest::CleanLink(match->group1))
               : harvest::CleanLink(match->whole);
  // A relative link is resolved against the list page's own address.
  return harvest::ResolveUrl(listAddress, link);
}

}  // namespace

std::string PageCountFromRules(std::string_view page, std::string_view maxPageRules) {
  if (page.empty()) {
    return {};
  }
  // The first rule that matches wins and its first group becomes the count: with rules "A,B",
  // where only B matches, B's group is used.
  for (const std::string& rule : text::Split(maxPageRules, ",")) {
    const harvest::Pattern pattern(rule);
    if (const auto match = pattern.FindFirst(page)) {
      return std::to_string(store::DigitsToInt(match->group1));
    }
  }
  return {};
}

AutoSettingOutcome RunAutoSetting(const EngineDraft& draft, std::string_view maxPageRules,
                                  const PageFetch& fetch) {
  AutoSettingOutcome outcome;
  if (text::TrimControl(draft.listAddress).empty()) {
    outcome.problem = {kAutoListAddressEmpty, EditorPage::Engine, EditorBox::ListAddress};
    return outcome;
  }
  if (text::TrimControl(draft.listTemplate).empty()) {
    outcome.problem = {kAutoListTemplateEmpty, EditorPage::Engine, EditorBox::ListTemplate};
    return outcome;
  }
  const auto fetchText = [&](std::string address) {
    return FetchPageText(fetch, {.address = std::move(address),
                                 .route = FetchRoute::Library,
                                 .cookie = draft.cookie,
                                 .bm = draft.bm});
  };
  // The category page is fetched first for what the site remembers of the visit; when it
  // gives nothing, the site is not answering and nothing is changed.
  const std::string_view categoryPage = text::TrimControl(draft.categoryPage);
  // The fetched text is only tested for emptiness and then dropped.
  if (!categoryPage.empty() && fetchText(std::string(categoryPage)).empty()) {
    outcome.categoryPageFailed = true;
    return outcome;
  }
  const std::string listAddress = FirstListPage(draft.listAddress);
  const std::string listPage = listAddress.empty() ? std::string() : fetchText(listAddress);
  // Derived only when the draft's count is blank; an empty list page still sets the outcome's
  // count, to empty text.
  if (text::TrimControl(draft.pageCount).empty()) {
    outcome.pageCount = PageCountFromRules(listPage, maxPageRules);
  }
  if (listPage.empty()) {
    return outcome;
  }
  const std::string companyAddress = FirstCompanyAddress(listPage, draft.listTemplate, listAddress);
  // Without a company link the templates are derived from the list page itself.
  const std::string page = companyAddress.empty() ? listPage : fetchText(companyAddress);
  if (page.empty()) {
    return outcome;
  }
  // Only rows with blank template text are derived, each kept with its row index so ApplyTo can
  // put it back in place.
  for (std::size_t row = 0; row < draft.templates.size(); ++row) {
    if (text::TrimControl(draft.templates[row].text).empty()) {
      outcome.templates.emplace_back(row,
                                     TemplateFromKeywords(page, draft.templates[row].keywords));
    }
  }
  // Set even when no row was blank.
  outcome.templatesDerived = true;
  return outcome;
}

void AutoSettingOutcome::ApplyTo(EngineDraft& draft) const {
  if (problem || categoryPageFailed) {
    return;
  }
  draft.templatesDerived = templatesDerived;
  if (pageCount) {
    draft.pageCount = *pageCount;
  }
  for (const auto& [row, text] : templates) {
    // Guards against a draft with fewer template rows than the one the outcome was computed from.
    if (row < draft.templates.size()) {
      draft.templates[row].text = text;
    }
  }
}

}  // namespace qorvane::engines
