#pragma once

// The checks the engine editor runs before saving, in the order a person meets them.

#include <optional>

#include "engines/authoring/DraftProblem.h"
#include "engines/authoring/EngineDraft.h"

namespace qorvane::engines {

inline constexpr const char* kNameEmpty = "引擎名称不能为空";
inline constexpr const char* kListAddressEmpty = "企业列表模板不能为空";
inline constexpr const char* kListAddressLineBreak = "企业列表模板不能含有换行";
inline constexpr const char* kListAddressScheme = "企业列表模板只能是http或https网址";
inline constexpr const char* kStartPageNotNumber = "起始页面必须是整数";
inline constexpr const char* kPageCountNotNumber = "页面数量必须是整数";
inline constexpr const char* kStartNotBelowCount = "起始页面必须小于最大页面";
inline constexpr const char* kPageCountEmpty = "页面数量不能为空";

// The first check the draft fails, or nullopt when it may be saved.
std::optional<DraftProblem> ValidateDraft(const EngineDraft& draft);

// The number in a number box: 0 for an empty box, nullopt for text that is no whole number
// an engine column can hold.
std::optional<int> BoxNumber(std::string_view box);

}  // namespace qorvane::engines
