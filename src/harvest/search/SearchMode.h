#pragma once

namespace qorvane::harvest {

// A search walks the checked engines of the list, or searches them for a keyword (and region),
// or fetches again the pages of the checked engines that failed in earlier searches, leaving
// the engines' progress as it is.
enum class SearchMode { EngineList = 0, Keyword = 1, RetryFailed = 2 };

}  // namespace qorvane::harvest
