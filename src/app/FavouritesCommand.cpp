/*
 * Carries out the favourites actions. ParseArgs splits the arguments into the action, plain words
 * and options, and CheckArgs then checks that the action got exactly what it needs before any
 * store is opened. list opens the stores read-only and prints the folder tree depth first. Every
 * other action starts as a writer holding the AppDir lock and calls one records function.
 * FavouritesError and StoreError thrown on either path become status 1.
 */
#include "app/FavouritesCommand.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "app/AppDir.h"
#include "app/AppDirLock.h"
#include "app/AppState.h"
#include "app/ExitCodes.h"
#include "app/HeadlessStartup.h"
#include "app/RecordLines.h"
#include "base/Strings.h"
#include "records/FavouriteFolders.h"
#include "records/FavouriteRecords.h"
#include "store/Stores.h"

namespace qorvane::app {
namespace {

struct FavouritesArgs {
  std::string action;
  std::vector<std::string> words;  // the operands, in order
  std::optional<std::int64_t> folder;
  std::optional<std::int64_t> parent;
  std::vector<std::int64_t> ids;
  // ids can gather the parts of several --ids options, so idsGiven records that the option was
  // seen at all.
  bool idsGiven = false;
  bool json = false;
};

std::optional<std::int64_t> IdOf(const std::string& text) {
  return text::ParseInteger(text);
}

// Appends to ids rather than replacing them, so repeated --ids options add up. Any part that is
// not an integer fails the whole value.
bool ParseIdList(const std::string& text, std::vector<std::int64_t>& ids) {
  for (const std::string& part : text::Split(text, ",")) {
    const std::optional<std::int64_t> id = IdOf(part);
    if (!id) {
      return false;
    }
    ids.push_back(*id);
  }
  return true;
}

std::optional<FavouritesArgs> ParseArgs(const std::vector<std::string>& args, std::string& error) {
  FavouritesArgs parsed;
  if (args.size() < 2) {
    error = "give an action: list, add-folder, rename-folder, delete-folder, put or take-out";
    return std::nullopt;
  }
  parsed.action = args[1];
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    // An option without a value falls through to the unknown-or-incomplete error below. A repeated
    // --folder or --parent keeps the last id.
    if ((arg == "--folder" || arg == "--parent") && hasValue) {
      const std::optional<std::int64_t> id = IdOf(args[++i]);
      if (!id) {
        error = "not a folder id: " + args[i];
        return std::nullopt;
      }
      (arg == "--folder" ? parsed.folder : parsed.parent) = id;
    } else if (arg == "--ids" && hasValue) {
      if (!ParseIdList(args[++i], parsed.ids)) {
        error = "--ids takes record ids joined by commas, not: " + args[i];
        return std::nullopt;
      }
      parsed.idsGiven = true;
    } else if (arg == "--format" && hasValue) {
      // Any --format value other than jsonl or tsv is refused; when given twice, the last valid
      // one wins.
      parsed.json = args[++i] == "jsonl";
      if (!parsed.json && args[i] != "tsv") {
        error = "--format is tsv or jsonl";
        return std::nullopt;
      }
    } else if (arg.starts_with("--")) {
      error = "unknown or incomplete option: " + arg;
      return std::nullopt;
    } else {
      parsed.words.push_back(arg);
    }
  }
  return parsed;
}

// What each action needs, so a wrong call is refused before any store is opened.
std::string CheckArgs(const FavouritesArgs& args) {
  // Each branch returns an empty string when the call fits, and that action's usage otherwise. For
  // example, "put --folder 3" without --ids gives the put usage.
  const auto words = args.words.size();
  const bool folderOptions = args.folder || args.parent;
  if (args.action == "list") {
    return words == 0 && !folderOptions && !args.idsGiven ? "" : "list takes only --format";
  }
  if (args.action == "add-folder") {
    // add-folder accepts --parent but refuses --folder.
    return words == 1 && !args.folder && !args.idsGiven ? "" : "add-folder <name> [--parent <id>]";
  }
  if (args.action == "rename-folder") {
    // The id word must parse as an integer here, which is what lets ChangeFavourites dereference
    // IdOf later without a check.
    return words == 2 && IdOf(args.words[0]) && !folderOptions && !args.idsGiven
               ? ""
               : "rename-folder <id> <name>";
  }
  if (args.action == "delete-folder") {
    return words == 1 && IdOf(args.words[0]) && !folderOptions && !args.idsGiven
               ? ""
               : "delete-folder <id>";
  }
  if (args.action == "put") {
    return words == 0 && args.folder && !args.parent && args.idsGiven
               ? ""
               : "put --folder <id> --ids <id,id,...>";
  }
  if (args.action == "take-out") {
    return words == 0 && !folderOptions && args.idsGiven ? "" : "take-out --ids <id,id,...>";
  }
  return "unknown action: " + args.action;
}

void PrintFolders(const std::vector<records::FolderNode>& nodes, std::int64_t parent, int depth,
                  bool json) {
  // Prints each node before its children, passing the node's id to them as parent along with depth
  // + 1. A top-level folder 5 with a child 7 prints 5 with parent kTopLevelFolder and depth 0,
  // then 7 with parent 5 and depth 1.
  for (const records::FolderNode& node : nodes) {
    const std::vector<RecordValue> values{
        {RecordValue::Kind::Number, std::to_string(node.folder.id)},
        {RecordValue::Kind::Number, std::to_string(parent)},
        {RecordValue::Kind::Number, std::to_string(depth)},
        {RecordValue::Kind::Number, std::to_string(node.image)},
        {RecordValue::Kind::Text, node.folder.name}};
    std::printf("%s\n", (json ? JsonLine({"id", "parent", "depth", "image", "name"}, values)
                              : TsvLine(values))
                            .c_str());
    PrintFolders(node.children, node.folder.id, depth + 1, json);
  }
}

int ListFolders(const FavouritesArgs& args) {
  const std::string appDir = CurrentAppDir();
  store::Stores stores;
  if (!stores.ConnectStores(appDir, store::OpenMode::ExistingReadOnly)) {
    std::fprintf(stderr, "qorvane-cli favourites: cannot open the stores in %s\n", appDir.c_str());
    return kFailed;
  }
  // The header row is printed only for tsv, since jsonl lines carry their own keys.
  if (!args.json) {
    std::printf("id\tparent\tdepth\timage\tname\n");
  }
  PrintFolders(records::LoadFolderTree(stores), records::kTopLevelFolder, 0, args.json);
  return kDone;
}

int ChangeFavourites(const FavouritesArgs& args) {
  AppState state;
  AppDirLock lock;
  // The lock is local, so it is held until the change below returns.
  if (!StartHeadlessWriter(state, "favourites", lock)) {
    return kFailed;
  }
  const store::Stores& stores = state.stores;
  if (args.action == "add-folder") {
    // Without --parent the folder goes to the top level; the new folder's id is printed.
    const std::int64_t id = records::CreateFolder(
        stores, args.parent.value_or(records::kTopLevelFolder), args.words[0]);
    std::printf("%lld\n", static_cast<long long>(id));
  } else if (args.action == "rename-folder") {
    records::RenameFolder(stores, *IdOf(args.words[0]), args.words[1]);
  } else if (args.action == "delete-folder") {
    records::DeleteFolder(stores, *IdOf(args.words[0]));
  } else if (args.action == "put") {
    std::printf("%d\n", records::PutIntoFolder(stores, *args.folder, args.ids));
  } else {
    // This branch is take-out, since CheckArgs has refused any action not handled above.
    std::printf("%d\n", records::TakeOutOfFavourites(stores, args.ids));
  }
  return kDone;
}

}  // namespace

bool IsFavouritesCommand(const std::string& command) {
  return command == "favourites";
}

int RunFavouritesCommand(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<FavouritesArgs> parsed = ParseArgs(args, error);
  // CheckArgs runs only when parsing succeeded. Either step leaves error non-empty on a wrong
  // call, so parsed is always set when the try below is reached.
  if (parsed) {
    error = CheckArgs(*parsed);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "qorvane-cli favourites: %s\n", error.c_str());
    return kWrongArguments;
  }
  try {
    return parsed->action == "list" ? ListFolders(*parsed) : ChangeFavourites(*parsed);
  } catch (const records::FavouritesError& e) {
    std::fprintf(stderr, "qorvane-cli favourites: %s\n", e.what());
    return kFailed;
  } catch (const store::StoreError& e) {
    std::fprintf(stderr, "qorvane-cli favourites: %s\n", e.what());
    return kFailed;
  }
}

}  // namespace qorvane::app
