/*
 * Runs the search subcommand without a window. It parses the options into a SearchArgs and starts
 * as the AppDir's writer under its lock. It then builds the engine list by one of three routes:
 * the keyword engines held in the state, every engine of a region or industry category, or engines
 * loaded one by one by id. The list goes to RunHeadlessSearch with the matching search mode. A
 * retry with no category and no ids takes the engines that have failed pages on record, and ends
 * at once with success when there are none.
 */
#include "app/SearchCommand.h"

#include <cstdio>
#include <optional>
#include <set>

#include "app/AppState.h"
#include "app/ExitCodes.h"
#include "app/HeadlessSearch.h"
#include "app/HeadlessStartup.h"
#include "app/Startup.h"
#include "base/Strings.h"
#include "store/EngineCatalogue.h"
#include "store/FailedPages.h"

namespace qorvane::app {
namespace {

// categoryId, engineIds and keyword are the three choices of what to search, and industry only
// says which table categoryId names.
struct SearchArgs {
  std::optional<int> categoryId;
  bool industry = false;
  std::vector<int> engineIds;
  std::optional<std::string> keyword;
  std::string region;
  std::optional<PowerAction> after;
  bool retryFailed = false;
};

std::optional<SearchArgs> ParseArgs(const std::vector<std::string>& args, std::string& error) {
  SearchArgs parsed;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option that needs a value but comes last falls to the unknown-or-incomplete error below.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--category" && hasValue) {
      const auto id = text::ParseInteger(args[++i]);
      if (!id) {
        error = "not a category id: " + args[i];
        return std::nullopt;
      }
      parsed.categoryId = static_cast<int>(*id);
    } else if (arg == "--kind" && hasValue) {
      // Any value but "industry" or "region" is refused, and a later --kind replaces an earlier
      // one.
      parsed.industry = args[++i] == "industry";
      if (!parsed.industry && args[i] != "region") {
        error = "--kind is region or industry";
        return std::nullopt;
      }
    } else if (arg == "--engines" && hasValue) {
      // If the text yields no ids, engineIds stays empty and --engines counts as not given.
      parsed.engineIds = store::ParseIdList(args[++i]);
    } else if (arg == "--keyword" && hasValue) {
      parsed.keyword = args[++i];
    } else if (arg == "--region" && hasValue) {
      parsed.region = args[++i];
    } else if (arg == "--retry-failed") {
      parsed.retryFailed = true;
    } else if (arg == "--after" && hasValue) {
      parsed.after = PowerActionOfName(args[++i]);
      if (!parsed.after) {
        error = "--after is shutdown, restart, hibernate, suspend or monitor-off";
        return std::nullopt;
      }
    } else {
      error = "unknown or incomplete option: " + arg;
      return std::nullopt;
    }
  }
  // Counts the choices given: "--category 5 --keyword x" gives 2.
  const int choices =
      (parsed.categoryId ? 1 : 0) + (parsed.engineIds.empty() ? 0 : 1) + (parsed.keyword ? 1 : 0);
  // A retry takes at most one of category or engines and never a keyword; with neither, it covers
  // every engine that has failed pages.
  if (parsed.retryFailed && (parsed.keyword || choices > 1)) {
    error = "--retry-failed takes --category or --engines, or neither for every engine";
    return std::nullopt;
  }
  // Without a retry, exactly one choice is needed.
  if (!parsed.retryFailed && choices != 1) {
    error = "give one of --category, --engines or --keyword";
    return std::nullopt;
  }
  return parsed;
}

// The id is bound as a parameter into a lookup in hyb (industry) or dqb (region); the category
// exists when a row comes back.
bool CategoryExists(const store::Stores& stores, bool industry, int id) {
  const store::Query query = stores.OpenMainQuery(
      std::string("select id from ") + (industry ? "hyb" : "dqb") + " where id=?",
      {std::int64_t{id}});
  return !query.Eof();
}

// The engines that have pages listed as failed, each once, in id order.
std::vector<int> EnginesWithFailedPages(const store::Stores& stores) {
  // The set drops repeated engines and keeps them in ascending id order.
  std::set<int> ids;
  for (const store::FailedPage& page : store::ListFailedPages(stores)) {
    ids.insert(page.engineId);
  }
  return {ids.begin(), ids.end()};
}

}  // namespace

bool IsSearchCommand(const std::string& command) {
  return command == "search";
}

int RunSearchCommand(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<SearchArgs> parsed = ParseArgs(args, error);
  if (!parsed) {
    std::fprintf(stderr, "qorvane-cli search: %s\n", error.c_str());
    return kWrongArguments;
  }
  AppState state;
  AppDirLock lock;
  if (!StartHeadlessWriter(state, "search", lock)) {
    return kFailed;
  }
  store::EngineList engines(parsed->keyword.has_value());
  std::vector<int> engineIds = parsed->engineIds;
  // With --retry-failed alone, the ids come from the failed-page records and are then loaded by
  // the by-id branch below.
  if (parsed->retryFailed && !parsed->categoryId && engineIds.empty()) {
    engineIds = EnginesWithFailedPages(state.stores);
    if (engineIds.empty()) {
      // With nothing to retry, it shuts down normally and reports success without starting a
      // search.
      std::printf("%s\n", store::kNoFailedPages);
      RunShutdown(state);
      return kDone;
    }
  }
  if (parsed->keyword) {
    engines = state.keywordEngines;
  } else if (parsed->categoryId) {
    // An unknown category ends the command with kFailed before any engine is loaded.
    if (!CategoryExists(state.stores, parsed->industry, *parsed->categoryId)) {
      std::fprintf(stderr, "qorvane-cli search: no %s category %d\n",
                   parsed->industry ? "industry" : "region", *parsed->categoryId);
      return kFailed;
    }
    store::EngineSelection selection;
    (parsed->industry ? selection.industryId : selection.regionId) = *parsed->categoryId;
    engines.Load(state.stores, selection, state.config.engineFieldKey, true);
  } else {
    // Any unknown id stops the command before the search starts; the engines keep the order of the
    // ids.
    for (const int id : engineIds) {
      auto engine = store::LoadEngine(state.stores, id, false, state.config.engineFieldKey);
      if (!engine) {
        std::fprintf(stderr, "qorvane-cli search: no engine %d\n", id);
        return kFailed;
      }
      engines.Append(std::move(*engine));
    }
  }

  HeadlessSearchRequest request;
  request.engines = &engines;
  // Retry takes precedence, so a retry restricted by category or ids still runs in RetryFailed
  // mode.
  request.mode = parsed->retryFailed ? harvest::SearchMode::RetryFailed
                 : parsed->keyword   ? harvest::SearchMode::Keyword
                                     : harvest::SearchMode::EngineList;
  request.keyword = parsed->keyword.value_or("");
  request.region = parsed->region;
  request.after = parsed->after;
  SystemPowerActions power;
  return RunHeadlessSearch(state, request, power, SystemClock::Instance());
}

}  // namespace qorvane::app
