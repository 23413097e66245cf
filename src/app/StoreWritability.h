#pragma once

// Whether the stores of an AppDir can be written, checked at start-up: a search on stores
// that cannot be written would show its rows and then lose them all at the save.

#include <string>
#include <vector>

namespace qorvane::app {

inline constexpr const char* kStoresNotWritable = "数据库文件不能写入：";

// The paths that keep this process from writing the stores of appDir (a folder ending in
// "/"): the folder itself, since SQLite makes its journal beside the stores, and each store
// file there. Empty when everything can be written. A missing store is start-up's to report.
std::vector<std::string> UnwritableStorePaths(const std::string& appDir);

}  // namespace qorvane::app
