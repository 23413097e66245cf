#pragma once

// The editor's match test: every field template of the draft tried on one page.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/authoring/DraftProblem.h"
#include "engines/authoring/EditorFetch.h"
#include "engines/authoring/EngineDraft.h"

namespace qorvane::engines {

inline constexpr const char* kTestAddressEmpty = "网址不能为空!";
inline constexpr const char* kTestDone = "测试完成";

// Longest result shown, in CP936 bytes.
inline constexpr std::size_t kTrialValueLimit = 8000;

// The cleaned result of each template on the page, in the order of the rows; a template
// whose pattern does not compile gives an empty result. Touches nothing but its arguments,
// so it may run on any thread.
std::vector<std::string> MatchTemplates(std::string_view page,
                                        const std::vector<FieldTemplate>& templates);

struct MatchTrialOutcome {
  std::optional<DraftProblem> problem;  // the address box is empty; nothing was fetched
  std::vector<std::string> results;     // one per template row
  std::string page;                     // the fetched page as program text
};

// Fetches the page at the address (by the socket request when the engine sends a referer,
// otherwise by the internet library, once), decodes it by the draft's encoding and matches
// every template on it. A page that cannot be fetched gives empty results.
MatchTrialOutcome RunMatchTrial(std::string_view address, const EngineDraft& draft,
                                const PageFetch& fetch);

}  // namespace qorvane::engines
