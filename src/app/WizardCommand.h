#pragma once

// The template wizard without a window:
//   wizard <url> [--referer] [--debug] [--save --category <id> [--kind region|industry]
//          --name <text> [--page-count <n>]]

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::app {

bool IsWizardCommand(std::string_view command);

// Prints the wizard's log lines as they come, then "企业页面模板", "企业列表模板" and every
// field row's caption, each followed by a tab and what the run found. The address of the
// next list page is never asked for: a page whose links give no pattern ends the run. With
// --save the result becomes a new engine of the category (with that name and number of list
// pages), checked and saved as the engine editor does, and its id is printed last. Returns 0 when
// the run got through the check and (with --save) the engine was saved, 1 otherwise, 2 for wrong
// arguments.
int RunWizardCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
