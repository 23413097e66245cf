#pragma once

// The headless listing of stored records; it opens the stores read-only and changes nothing:
//   records --engine <id> [--new-since "YYYY-MM-DD HH:MM"] [--format tsv|jsonl]
//   records (--engine <id> | --folder <id> | --query FIELD=TEXT[,FIELD=TEXT...]
//            [--from YYYY-MM-DD --to YYYY-MM-DD] [--new-only]) [--page N] [--page-size N]
//           [--format tsv|jsonl]

#include <string>
#include <vector>

namespace qorvane::app {

bool IsRecordsCommand(const std::string& command);

// An engine alone (without --page or --page-size) prints every record of the engine (those
// first stored at or after --new-since), every column by its name. Otherwise it prints one
// page as the result list shows it, the page label and record count first.
// tsv with a header line (the default) or one JSON object a line.
// Returns the exit status: 0 done, 1 stores, engine or folder not found, 2 wrong arguments.
int RunRecordsCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
