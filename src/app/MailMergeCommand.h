#pragma once

// The headless mail merge:
//   mail-merge (--engine ID | --folder ID | --query FIELD=TEXT[,...]) [--pause SECONDS]
//              [--dry-run]
//   mail-block [add|remove ADDRESS-OR-DOMAIN]
// mail-merge sends the template to every record of the listing with the chosen account,
// one line of result per record; run again over the same listing after a stop or a kill,
// it goes on where it ended. --dry-run prints what it would do and sends nothing.
// mail-block changes or prints the do-not-contact list.

#include <string>
#include <vector>

namespace qorvane::app {

bool IsMailMergeCommand(const std::string& command);

// Returns the exit status: 0 finished, 1 stopped early or failed, 2 wrong arguments.
int RunMailMergeCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
