/*
 * Runs the import, export and list commands on engine files. It parses one optional file and the
 * shared engine options, checks which options each command takes, then starts headless and
 * dispatches. Import starts through StartHeadlessWriter with an AppDir lock; export and list start
 * through StartHeadless and only read the stores. Bad arguments return kWrongArguments before
 * startup, and later failures return kFailed.
 */
#include "app/EngineFileCommands.h"

#include <cstdio>
#include <optional>

#include "app/AppState.h"
#include "app/EngineOptions.h"
#include "app/ExitCodes.h"
#include "app/HeadlessStartup.h"
#include "base/Strings.h"
#include "engines/EngineCategory.h"
#include "engines/EngineFile.h"
#include "engines/EngineImport.h"
#include "store/EngineCatalogue.h"

namespace qorvane::app {
namespace {

// The shared engine options plus the command name and its single file argument.
struct Options : EngineOptions {
  std::string command;
  std::string file;
};

// The options of the command, or an error text.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  options.command = args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A known option may still come back with error set, which ends parsing.
    if (TakeEngineOption(args, i, options, error)) {
      if (!error.empty()) {
        return std::nullopt;
      }
    } else if (arg.starts_with("--") || !options.file.empty()) {
      // Any other "--" argument, or a second file, lands here; an argument with a single dash is
      // taken as the file.
      error = "unexpected argument " + arg;
      return std::nullopt;
    } else {
      options.file = arg;
    }
  }
  return options;
}

// Which options each command takes; an error text when they do not fit.
std::string CheckOptions(const Options& options) {
  const bool isList = options.command == "list";
  // list must have no file, and import and export must have one: "list a.txt" and a bare "export"
  // both fail here.
  if (isList != options.file.empty()) {
    return isList ? "list takes no file" : options.command + " needs a file";
  }
  if (options.kindGiven && !options.categoryId) {
    return "--kind goes with --category";
  }
  if (options.command == "import" && (!options.categoryId || options.engineId)) {
    return "import needs --category and no --engine";
  }
  // Exactly one of --category and --engine is needed: with neither or both, the two has_value()
  // results are equal. --keyword-engines is refused for export too.
  if (options.command == "export" &&
      (options.categoryId.has_value() == options.engineId.has_value() || options.keywordEngines)) {
    return "export needs either --category or --engine";
  }
  if (isList && options.engineId) {
    return "list takes no --engine";
  }
  return {};
}

std::string CategoryText(const Options& options) {
  return std::string(options.industry ? "industry " : "region ") +
         std::to_string(*options.categoryId);
}

// Replaces control characters, so a name cannot break the columns or steer the terminal.
std::string Printable(std::string_view text) {
  // Only bytes below 0x20 and 0x7F are replaced; bytes from 0x80 up are left, so multibyte
  // characters survive.
  std::string out(text);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      c = ' ';
    }
  }
  return out;
}

int Import(const AppState& state, const Options& options) {
  // The category id goes into hy for an industry and into dq for a region; the other stays at the
  // EngineCategory default.
  engines::EngineCategory category;
  (options.industry ? category.hy : category.dq) = *options.categoryId;
  const engines::ImportResult result = engines::ImportEngineFile(
      state.stores, options.file, category, options.keywordEngines, state.config.engineFieldKey);
  if (!result.Imported()) {
    std::fprintf(stderr, "%s (%s: %s)\n", engines::kImportFailed, options.file.c_str(),
                 result.refusal.c_str());
    return kFailed;
  }
  std::printf("%s\nimported %zu engine(s), skipped %d line(s)\n", engines::kImportSucceeded,
              result.engineIds.size(), result.skippedLines);
  return kDone;
}

int ExportCategory(const AppState& state, const Options& options) {
  store::EngineSelection selection;
  (options.industry ? selection.industryId : selection.regionId) = *options.categoryId;
  const std::vector<store::Engine> engines =
      store::LoadEngines(state.stores, selection, state.config.engineFieldKey);
  if (engines.empty()) {
    std::fprintf(stderr, "%s holds no category engines; nothing was written\n",
                 CategoryText(options).c_str());
    return kFailed;
  }
  if (!engines::WriteEngineFile(options.file, engines)) {
    std::fprintf(stderr, "%s cannot be written\n", options.file.c_str());
    return kFailed;
  }
  std::printf("exported %zu engine(s) to %s\n", engines.size(), options.file.c_str());
  return kDone;
}

int ExportEngine(const AppState& state, const Options& options) {
  // Only the bz column is read first, to tell a missing engine from one that fails to load and to
  // pass the keyword kind on to LoadEngine.
  const store::Query kind =
      state.stores.OpenMainQuery("select bz from engine where id=?", {*options.engineId});
  if (kind.Eof()) {
    std::fprintf(stderr, "no engine with id %d\n", *options.engineId);
    return kFailed;
  }
  // A keyword engine is written as its list shows it, with its page parameter.
  const auto engine = store::LoadEngine(state.stores, *options.engineId, kind.Int("bz") == 1,
                                        state.config.engineFieldKey);
  if (!engine || !engines::WriteEngineFile(options.file, {*engine})) {
    std::fprintf(stderr, "%s\n", engines::kExportFailed);
    return kFailed;
  }
  std::printf("%s\n", engines::kExportSucceeded);
  return kDone;
}

int List(const AppState& state, const Options& options) {
  std::string sql = "select id, bz from engine";
  std::vector<std::string> conditions;
  // A category or --keyword-engines limits the list to one kind: with a category alone, only
  // category engines (bz=0) are listed.
  if (options.categoryId || options.keywordEngines) {
    conditions.emplace_back(options.keywordEngines ? "bz=1" : "bz=0");
  }
  if (options.categoryId) {
    // The id is inserted as digits from to_string; an industry category 5 without
    // --keyword-engines gives "select id, bz from engine where bz=0 and hy=5 order by bz, sort,
    // name collate PINYIN, id".
    conditions.push_back(std::string(options.industry ? "hy" : "dq") + "=" +
                         std::to_string(*options.categoryId));
  }
  if (!conditions.empty()) {
    sql += " where " + text::Join(conditions, " and ");
  }
  sql += " order by bz, sort, name collate PINYIN, id";
  for (store::Query query = state.stores.OpenMainQuery(sql); !query.Eof(); query.Next()) {
    const bool keyword = query.Int("bz") == 1;
    const auto engine = store::LoadEngine(state.stores, static_cast<int>(query.Int("id")), keyword,
                                          state.config.engineFieldKey);
    // Engines that fail to load are left out of the list silently.
    if (!engine) {
      continue;
    }
    // A region id wins over an industry id; an engine with neither shows "-".
    const std::string category = engine->DQ != 0   ? "region " + std::to_string(engine->DQ)
                                 : engine->HY != 0 ? "industry " + std::to_string(engine->HY)
                                                   : "-";
    // Columns: id, printable name, kind, category, state name and wcpage/PAGECOUNT.
    std::printf("%d\t%s\t%s\t%s\t%s\t%d/%d\n", engine->ID, Printable(engine->NAME).c_str(),
                keyword ? "keyword" : "category", category.c_str(),
                store::EngineStateName(engine->zt).c_str(), engine->wcpage, engine->PAGECOUNT);
  }
  return kDone;
}

int Run(const AppState& state, const Options& options) {
  // The category is checked once here for every command, so import, export and list all return
  // kFailed for a missing category before doing anything else.
  if (options.categoryId && !CategoryExists(state.stores, options)) {
    std::fprintf(stderr, "no %s category with id %d\n", options.industry ? "industry" : "region",
                 *options.categoryId);
    return kFailed;
  }
  if (options.command == "import") {
    return Import(state, options);
  }
  if (options.command == "export") {
    return options.engineId ? ExportEngine(state, options) : ExportCategory(state, options);
  }
  return List(state, options);
}

}  // namespace

bool IsEngineFileCommand(std::string_view command) {
  return command == "import" || command == "export" || command == "list";
}

int RunEngineFileCommand(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<Options> options = ParseOptions(args, error);
  if (options) {
    error = CheckOptions(*options);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", args[0].c_str(), error.c_str());
    return kWrongArguments;
  }
  AppState state;
  // Only an import writes the stores; an export writes its file and reads them, as list does.
  AppDirLock lock;
  // The lock lives until this function returns, so it covers Run.
  const bool started = options->command == "import"
                           ? StartHeadlessWriter(state, options->command, lock)
                           : StartHeadless(state);
  if (!started) {
    return kFailed;
  }
  // Exceptions thrown while running are printed and turned into kFailed.
  try {
    return Run(state, *options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return kFailed;
  }
}

}  // namespace qorvane::app
