#pragma once

namespace qorvane::harvest {

// A search walks the checked engines of the list, or searches them for a keyword (and region).
enum class SearchMode { EngineList = 0, Keyword = 1 };

}  // namespace qorvane::harvest
