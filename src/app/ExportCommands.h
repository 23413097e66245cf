#pragma once

// The headless record exports of qorvane-cli:
//   export <file> (--engine <id> | --engines <id,...> | --category <id> [--kind region|industry]
//                  | --keyword-engines | --all | --query FIELD=TEXT[,...])
//                 [--fields <caption,...>] [--new-only] [--today]
//   contacts email|tel|fax|mobile|custom <file> (--engine <id> | --folder <id> | --query ...)

#include <string>
#include <vector>

namespace qorvane::app {

// True for export arguments that name a table file rather than an engine file.
bool IsRecordExportCommand(const std::vector<std::string>& args);
bool IsContactsCommand(const std::string& command);

// Each returns the exit status: 0 written, 1 failed (stores, an empty selection or listing,
// a file that cannot be written), 2 wrong arguments.
int RunRecordExportCommand(const std::vector<std::string>& args);
int RunContactsCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
