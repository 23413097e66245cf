/*
 * Runs a draft's field templates against one fetched page for the editor's match test.
 * RunMatchTrial rejects an empty address, fetches the page by the route the referer flag selects,
 * and passes the text to MatchTemplates. MatchTemplates unescapes each template, matches it using
 * one PatternCache for the whole call, and cleans the value to kTrialValueLimit bytes.
 */
#include "engines/authoring/MatchTrial.h"

#include "base/Strings.h"
#include "harvest/template/FieldMatcher.h"
#include "harvest/template/PatternCache.h"
#include "harvest/template/TextCleaning.h"
#include "store/EngineSchema.h"

namespace qorvane::engines {

std::vector<std::string> MatchTemplates(std::string_view page,
                                        const std::vector<FieldTemplate>& templates) {
  harvest::PatternCache patterns;
  std::vector<std::string> results;
  results.reserve(templates.size());
  for (const FieldTemplate& row : templates) {
    const std::string value =
        harvest::GetMatch(page, store::UnescapeTemplate(row.text), kTrialValueLimit, patterns);
    // Every row adds exactly one entry, even when it is empty, so results[i] always belongs to
    // templates[i].
    results.push_back(harvest::CleanFieldText(value, kTrialValueLimit));
  }
  return results;
}

MatchTrialOutcome RunMatchTrial(std::string_view address, const EngineDraft& draft,
                                const PageFetch& fetch) {
  MatchTrialOutcome outcome;
  const std::string_view trimmed = text::TrimControl(address);
  if (trimmed.empty()) {
    outcome.problem =
        DraftProblem{kTestAddressEmpty, EditorPage::MatchTest, EditorBox::TestAddress};
    return outcome;
  }
  outcome.page = FetchPageText(
      fetch, {.address = std::string(trimmed),
              .route = draft.referer ? FetchRoute::SocketWithoutReferer : FetchRoute::Library,
              .cookie = draft.cookie,
              .bm = draft.bm});
  outcome.results = MatchTemplates(outcome.page, draft.templates);
  return outcome;
}

}  // namespace qorvane::engines
