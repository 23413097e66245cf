#pragma once

// The template wizard's whole run over one list page: the list analysis, then the field
// templates from the two company pages it fetched. The run can be stopped from another
// thread; its log lines go out as they come.

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/authoring/EditorFetch.h"
#include "engines/wizard/FieldTemplateAnalysis.h"
#include "engines/wizard/ListAnalysis.h"
#include "engines/wizard/WizardLog.h"
#include "store/Engine.h"
#include "store/Stores.h"

namespace qorvane::engines {

struct WizardSettings {
  ListAnalysisSettings list;
  std::vector<std::string> rowKeywords;  // each field row's label words, in row order
  ValueWords valueWords;
};

// The settings from the store's field rows and word lists.
WizardSettings LoadWizardSettings(const store::Stores& stores, bool debugMode, bool refererSupport);

// What the wizard holds between runs and hands to the engine editor.
struct WizardResults {
  ListAnalysisFindings findings;
  std::vector<std::string> fieldTemplates;  // one per field row; empty where none was found

  // The encoding a new engine of the wizard gets once a page was read: "自动", since a
  // site's other pages need not share the analysed page's encoding; none before.
  std::optional<int> EngineBm() const {
    return findings.bm ? std::optional<int>(store::kEncodingAuto) : std::nullopt;
  }
};

// Runs the wizard over the page at address (trimmed, not empty), replacing what the run gets
// to in results; field templates found earlier stay. Once stop is set no further page is
// fetched and no field template is derived. True when the run reached the field templates.
bool RunWizard(std::string_view address, const WizardSettings& settings, const PageFetch& fetch,
               const NextPageQuestion& askNextPage, const WizardLog& log,
               const std::atomic<bool>& stop, WizardResults& results);

}  // namespace qorvane::engines
