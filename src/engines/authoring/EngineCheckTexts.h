#pragma once

// The texts of a health check's report, shared by the headless command and the window.

#include <cstddef>
#include <string>

#include "engines/authoring/EngineCheckReport.h"

namespace qorvane::engines {

inline constexpr const char* kEngineCheckTitle = "检查引擎";
inline constexpr const char* kDroppedMark = "下降";

// "列表页面 1：<address>  链接 3", with the count of the last check and a failure noted.
std::string ListPageLine(const EngineCheckReport& report, std::size_t index);
// "页面数量：4", and whether the page-count rule found it or it is the engine's own.
std::string PageCountLine(const EngineCheckResult& result);
// "采样公司页面：6"
std::string SampledLine(const EngineCheckResult& result);
// The field's fill of the last check, "6/6"; "-" without one.
std::string PreviousFillText(const EngineCheckReport& report, const FieldReport& field);
// The fields that dropped, or that none did, or that there was no check to compare with.
std::string DroppedLine(const EngineCheckReport& report);
// "上次检查：<time>"; empty without a check before.
std::string PreviousCheckLine(const EngineCheckReport& report);

}  // namespace qorvane::engines
