#pragma once

// The headless favourites commands:
//   favourites list [--format tsv|jsonl]
//   favourites add-folder <name> [--parent <id>]
//   favourites rename-folder <id> <name>
//   favourites delete-folder <id>
//   favourites put --folder <id> --ids <id,id,...>
//   favourites take-out --ids <id,id,...>
// list only reads and runs beside a search; the others write the company store, so they
// take the AppDir's lock and refuse while another process holds it.

#include <string>
#include <vector>

namespace qorvane::app {

bool IsFavouritesCommand(const std::string& command);

// Returns the exit status: 0 done, 1 refused (a folder that does not exist, a name the folder
// dialog would refuse, the stores locked or not found), 2 wrong arguments.
int RunFavouritesCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
