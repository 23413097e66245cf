/*
 * Loads the wizard's word lists and template rows from the stores. It then runs the list analysis
 * and, when that yields both company pages, derives one field template per row from them.
 */
#include "engines/wizard/WizardRun.h"

#include "engines/authoring/EngineDraft.h"
#include "engines/wizard/WizardWordLists.h"

namespace qorvane::engines {

WizardSettings LoadWizardSettings(const store::Stores& stores, bool debugMode,
                                  bool refererSupport) {
  WizardSettings settings;
  settings.list.debugMode = debugMode;
  settings.list.refererSupport = refererSupport;
  settings.list.linkTagsPassedOver = ReadWordList(stores, kLinkTagsPassedOver);
  settings.list.companyNameWords = ReadWordList(stores, kCompanyNameWords);
  for (const FieldTemplate& row : LoadFieldTemplateRows(stores)) {
    // Only each row's keywords are kept, in row order, and results.fieldTemplates is later sized
    // to match them.
    settings.rowKeywords.push_back(row.keywords);
  }
  settings.valueWords = {settings.list.companyNameWords, ReadWordList(stores, kContactWords),
                         ReadWordList(stores, kJobTitleWords)};
  return settings;
}

bool RunWizard(std::string_view address, const WizardSettings& settings, const PageFetch& fetch,
               const NextPageQuestion& askNextPage, const WizardLog& log,
               const std::atomic<bool>& stop, WizardResults& results) {
  // A stopped run gets no more pages, so the analysis ends at its next fetch.
  const PageFetch stoppable = [&fetch, &stop](const PageRequest& request) {
    // The stop flag is read at each fetch rather than once, so a stop set mid-run empties every
    // later page.
    return stop ? harvest::FetchedPage() : fetch(request);
  };
  const std::optional<CompanyPagePair> pages =
      RunListAnalysis(address, settings.list, stoppable, askNextPage, log, results.findings);
  // Checked again because a stop after the last fetch still leaves both pages; derivation is
  // skipped in that case.
  if (!pages || stop) {
    return false;
  }
  results.fieldTemplates.resize(settings.rowKeywords.size());
  DeriveFieldTemplates(pages->pageA, pages->pageB, settings.rowKeywords, settings.valueWords,
                       settings.list.debugMode, log, results.fieldTemplates);
  return true;
}

}  // namespace qorvane::engines
