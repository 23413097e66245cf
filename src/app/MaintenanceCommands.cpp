#include "app/MaintenanceCommands.h"

#include <cstdio>
#include <limits>
#include <optional>

#include "app/AppState.h"
#include "app/ExitCodes.h"
#include "app/HeadlessStartup.h"
#include "base/Strings.h"
#include "records/maintenance/EngineReset.h"
#include "records/maintenance/StoreCompaction.h"

namespace qorvane::app {
namespace {

struct MaintenanceArgs {
  std::string command;
  std::optional<int> engineId;
  std::optional<int> categoryId;
  bool kindGiven = false;
  bool industry = false;
  bool keywordEngines = false;
};

std::optional<int> ParseId(const std::string& text) {
  const auto value = text::ParseInteger(text);
  if (!value || *value < 0 || *value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

// The options as given, or an error text.
std::optional<MaintenanceArgs> ParseArgs(const std::vector<std::string>& args, std::string& error) {
  MaintenanceArgs parsed;
  parsed.command = args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--engine" || arg == "--category") {
      const std::optional<int> id = hasValue ? ParseId(args[i + 1]) : std::nullopt;
      if (!id) {
        error = arg + " needs a number";
        return std::nullopt;
      }
      (arg == "--engine" ? parsed.engineId : parsed.categoryId) = id;
      ++i;
    } else if (arg == "--kind") {
      if (!hasValue || (args[i + 1] != "region" && args[i + 1] != "industry")) {
        error = "--kind is region or industry";
        return std::nullopt;
      }
      parsed.kindGiven = true;
      parsed.industry = args[i + 1] == "industry";
      ++i;
    } else if (arg == "--keyword-engines") {
      parsed.keywordEngines = true;
    } else {
      error = "unexpected argument " + arg;
      return std::nullopt;
    }
  }
  return parsed;
}

// Which options each command takes; an error text when they do not fit.
std::string CheckArgs(const MaintenanceArgs& args) {
  const bool categoryOptions = args.categoryId || args.kindGiven || args.keywordEngines;
  if (args.command == "clear") {
    return args.engineId && !categoryOptions ? "" : "clear needs --engine <id> and nothing else";
  }
  if (args.command == "reset") {
    if (args.engineId || args.categoryId.has_value() == args.keywordEngines) {
      return "reset needs either --category <id> or --keyword-engines";
    }
    return args.kindGiven && !args.categoryId ? "--kind goes with --category" : "";
  }
  return args.engineId || categoryOptions ? "compact takes no options" : "";
}

int Report(const MaintenanceArgs& args, const records::ResetResult& result,
           const std::string& what) {
  if (!result.Done()) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", args.command.c_str(), result.refusal.c_str());
    return kFailed;
  }
  std::printf("%s: %lld record(s) removed, %d engine(s) reset to waiting\n", what.c_str(),
              static_cast<long long>(result.recordsRemoved), result.enginesReset);
  return kDone;
}

int Run(AppState& state, const MaintenanceArgs& args) {
  if (args.command == "clear") {
    return Report(args, records::ClearEngine(state.stores, *args.engineId),
                  "cleared engine " + std::to_string(*args.engineId));
  }
  if (args.command == "reset") {
    if (args.keywordEngines) {
      return Report(args, records::ResetKeywordEngines(state.stores), "reset the keyword engines");
    }
    store::CategoryRecord category;
    category.id = *args.categoryId;
    category.CategoryKind = args.industry ? store::kKindIndustry : store::kKindRegion;
    return Report(args, records::ResetCategory(state.stores, category),
                  std::string("reset ") + (args.industry ? "industry " : "region ") +
                      std::to_string(category.id));
  }
  const records::CompactionResult result = records::CompactCompanyStore(state.stores);
  if (!result.Done()) {
    std::fprintf(stderr, "qorvane-cli compact: the store was left as it was: %s\n",
                 result.failure.c_str());
    return kFailed;
  }
  std::printf("compacted cominfo.jdb: %ju bytes before, %ju bytes after\n", result.bytesBefore,
              result.bytesAfter);
  return kDone;
}

}  // namespace

bool IsMaintenanceCommand(std::string_view command) {
  return command == "clear" || command == "reset" || command == "compact";
}

int RunMaintenanceCommand(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<MaintenanceArgs> parsed = ParseArgs(args, error);
  if (parsed) {
    error = CheckArgs(*parsed);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", args[0].c_str(), error.c_str());
    return kWrongArguments;
  }
  AppState state;
  AppDirLock lock;
  if (!StartHeadlessWriter(state, parsed->command, lock)) {
    return kFailed;
  }
  try {
    return Run(state, *parsed);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", parsed->command.c_str(), e.what());
    return kFailed;
  }
}

}  // namespace qorvane::app
