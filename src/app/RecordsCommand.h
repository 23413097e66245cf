#pragma once

// The headless listing of stored records:
//   records --engine <id> [--new-since "YYYY-MM-DD HH:MM"] [--format tsv|jsonl]
// It opens the stores read-only and changes nothing in them.

#include <string>
#include <vector>

namespace qorvane::app {

bool IsRecordsCommand(const std::string& command);

// Prints the records of the engine (those first stored at or after --new-since), every
// column by its name: tsv with a header line (the default) or one JSON object a line.
// Returns the exit status: 0 done, 1 stores or engine not found, 2 wrong arguments.
int RunRecordsCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
