/*
 * Runs the clear, reset and compact commands on the stores. ParseArgs reads the engine and
 * category options through TakeEngineOption. CheckArgs then decides whether they fit the command.
 * Run does the work under the writer lock and prints a one-line result. Wrong options end in
 * kWrongArguments; a refused or failed operation ends in kFailed.
 */
#include "app/MaintenanceCommands.h"

#include <cstdio>
#include <optional>

#include "app/AppState.h"
#include "app/EngineOptions.h"
#include "app/ExitCodes.h"
#include "app/HeadlessStartup.h"
#include "records/maintenance/EngineReset.h"
#include "records/maintenance/StoreCompaction.h"

namespace qorvane::app {
namespace {

struct MaintenanceArgs : EngineOptions {
  std::string command;
};

// The options as given, or an error text.
std::optional<MaintenanceArgs> ParseArgs(const std::vector<std::string>& args, std::string& error) {
  MaintenanceArgs parsed;
  parsed.command = args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!TakeEngineOption(args, i, parsed, error)) {
      error = "unexpected argument " + arg;
    } else if (error.empty() &&
               (parsed.engineId.value_or(0) < 0 || parsed.categoryId.value_or(0) < 0)) {
      error = arg + " needs a number";  // ids the stores give out are never negative
    }
    if (!error.empty()) {
      return std::nullopt;
    }
  }
  return parsed;
}

// Which options each command takes; an error text when they do not fit.
std::string CheckArgs(const MaintenanceArgs& args) {
  // Some examples: "clear --engine 7" fits, but "clear" with any category option does not. For
  // reset, the comparison refuses both --category together with --keyword-engines and neither of
  // them, and --engine is always refused. "reset --keyword-engines --kind ..." is refused because
  // --kind needs --category. Compact takes no option at all.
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

// When result.Done() is false, the refusal goes to standard error and the result is kFailed.
// Otherwise the counts of removed records and reset engines are printed.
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

// CheckArgs has already made sure that engineId is set for clear, and that categoryId is set for
// reset without --keyword-engines.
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
    // The industry flag selects the industry kind; in every other case the region kind is used.
    category.CategoryKind = args.industry ? store::kKindIndustry : store::kKindRegion;
    return Report(args, records::ResetCategory(state.stores, category),
                  std::string("reset ") + (args.industry ? "industry " : "region ") +
                      std::to_string(category.id));
  }
  // Compact is the only command left once clear and reset are handled. A failed compaction reports
  // that the store was left as it was.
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
    // CheckArgs runs only on a successful parse. Either way, a non-empty error ends in
    // kWrongArguments before any lock is taken.
    error = CheckArgs(*parsed);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", args[0].c_str(), error.c_str());
    return kWrongArguments;
  }
  return RunAsWriter(parsed->command, [&](AppState& state) { return Run(state, *parsed); });
}

}  // namespace qorvane::app
