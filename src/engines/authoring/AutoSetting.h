#pragma once

// The editor's automatic setting: the page count and the blank field templates derived
// from the site's own pages.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engines/authoring/DraftProblem.h"
#include "engines/authoring/EditorFetch.h"
#include "engines/authoring/EngineDraft.h"

namespace qorvane::engines {

inline constexpr const char* kAutoListAddressEmpty = "企业列表页面不能为空，请重新输入";
inline constexpr const char* kAutoListTemplateEmpty = "企业页面不能为空，请重新输入";

struct AutoSettingOutcome {
  std::optional<DraftProblem> problem;   // a box the setting needs is empty; nothing fetched
  bool categoryPageFailed = false;       // the category page gave nothing: nothing changes
  std::optional<std::string> pageCount;  // for the page-count box, which was empty
  // Template texts for rows (by index) whose template was blank.
  std::vector<std::pair<std::size_t, std::string>> templates;
  bool templatesDerived = false;

  // Puts what was derived into the draft.
  void ApplyTo(EngineDraft& draft) const;
};

// Runs the automatic setting on the draft's boxes; the draft itself is not changed, so this
// may run off the window's thread on a copy. maxPageRules is the setting maxpagecs.
AutoSettingOutcome RunAutoSetting(const EngineDraft& draft, std::string_view maxPageRules,
                                  const PageFetch& fetch);

// The page count the first of the ","-separated patterns finds on the page (the digits of
// its first group; 1 when it holds none); empty when none finds anything.
std::string PageCountFromRules(std::string_view page, std::string_view maxPageRules);

}  // namespace qorvane::engines
