#pragma once

// The pages searches gave up on, from the command line; it opens the stores read-only and
// takes no lock, so it runs beside a running search:
//   failures [--engine <id>]

#include <string>
#include <vector>

#include "store/FailedPages.h"

namespace qorvane::app {

bool IsFailuresCommand(const std::string& command);

// One FailedPageLine a failed page, then "n 个页面下载失败", or "没有下载失败的页面".
// Returns the exit status: 0 done, 1 stores or engine not found, 2 wrong arguments.
int RunFailuresCommand(const std::vector<std::string>& args);

// A failed page as the command prints it: engine id, "列表页面" or "公司页面", tries, "HTTP
// <status>" when an answer came or else the error text, the time and the address, joined by
// tabs.
std::string FailedPageLine(const store::FailedPage& page);

}  // namespace qorvane::app
