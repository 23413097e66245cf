#include "app/SearchCommand.h"

#include <csignal>
#include <cstdio>
#include <map>
#include <optional>

#include "app/AppState.h"
#include "app/ExitCodes.h"
#include "app/HeadlessStartup.h"
#include "app/SearchSettingsOf.h"
#include "app/SearchStatusTexts.h"
#include "app/Startup.h"
#include "base/OwnerLoop.h"
#include "base/Strings.h"
#include "harvest/search/ResultBuffer.h"
#include "harvest/search/SearchController.h"
#include "store/EngineCatalogue.h"

namespace qorvane::app {
namespace {

std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int /*signal*/) {
  interrupted = true;
}

struct SearchArgs {
  std::optional<int> categoryId;
  bool industry = false;
  std::vector<int> engineIds;
  std::optional<std::string> keyword;
  std::string region;
};

std::optional<SearchArgs> ParseArgs(const std::vector<std::string>& args, std::string& error) {
  SearchArgs parsed;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--category" && hasValue) {
      const auto id = text::ParseInteger(args[++i]);
      if (!id) {
        error = "not a category id: " + args[i];
        return std::nullopt;
      }
      parsed.categoryId = static_cast<int>(*id);
    } else if (arg == "--kind" && hasValue) {
      parsed.industry = args[++i] == "industry";
      if (!parsed.industry && args[i] != "region") {
        error = "--kind is region or industry";
        return std::nullopt;
      }
    } else if (arg == "--engines" && hasValue) {
      parsed.engineIds = store::ParseIdList(args[++i]);
    } else if (arg == "--keyword" && hasValue) {
      parsed.keyword = args[++i];
    } else if (arg == "--region" && hasValue) {
      parsed.region = args[++i];
    } else {
      error = "unknown or incomplete option: " + arg;
      return std::nullopt;
    }
  }
  const int choices =
      (parsed.categoryId ? 1 : 0) + (parsed.engineIds.empty() ? 0 : 1) + (parsed.keyword ? 1 : 0);
  if (choices != 1) {
    error = "give one of --category, --engines or --keyword";
    return std::nullopt;
  }
  return parsed;
}

bool CategoryExists(const store::Stores& stores, bool industry, int id) {
  const store::Query query = stores.OpenMainQuery(
      std::string("select id from ") + (industry ? "hyb" : "dqb") + " where id=?",
      {std::int64_t{id}});
  return !query.Eof();
}

// Prints progress at most once a second and the lines of the save.
class ConsoleObserver : public SearchStatusTexts {
 public:
  explicit ConsoleObserver(store::EngineList& engines) : engines_(engines) {}

  void ShowStatus(const std::string& text, int panel) override {
    if (panel == kPanelElapsed) {
      elapsed_ = text;
    } else if (panel == kPanelGeneral && !text.empty()) {
      std::printf("%s\n", text.c_str());
    }
  }
  void AfterSearchAction(int actionIndex, int /*countdownSeconds*/) override {
    std::printf("搜索完成 (after-search action %d is left to the desktop program)\n", actionIndex);
  }
  void LogLine(const std::string& line) override { std::printf("%s\n", line.c_str()); }
  store::EngineList* SearchedEngines() override { return &engines_; }
  void RecordsStored(int engineId, int added, int refreshed) override {
    harvest::StoredCounts& counts = stored_[engineId];
    counts.added += added;
    counts.refreshed += refreshed;
  }
  void SaveFailed(const std::string& reason) override {
    std::fprintf(stderr, "%s\n", SaveFailedText(reason).c_str());
  }

  int StoredRows() const {
    int rows = 0;
    for (const auto& [engineId, counts] : stored_) {
      rows += counts.added + counts.refreshed;
    }
    return rows;
  }
  harvest::StoredCounts StoredOf(int engineId) const {
    const auto found = stored_.find(engineId);
    return found == stored_.end() ? harvest::StoredCounts{} : found->second;
  }

  void PrintProgress(int records, bool force) {
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - lastPrint_ < std::chrono::seconds(1)) {
      return;
    }
    lastPrint_ = now;
    int pages = 0;
    int finished = 0;
    for (const store::EngineRow& row : engines_.Rows()) {
      pages += row.engine.wcpage;
      finished += row.engine.zt == store::kStateFinished ? 1 : 0;
    }
    std::printf("list pages %d, records %d, engines finished %d/%d, %s\n", pages, records, finished,
                engines_.Count(), elapsed_.c_str());
    std::fflush(stdout);
  }

 private:
  store::EngineList& engines_;
  std::map<int, harvest::StoredCounts> stored_;  // engine id -> rows stored in this run
  std::string elapsed_;
  std::chrono::steady_clock::time_point lastPrint_;
};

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
  if (parsed->keyword) {
    engines = state.keywordEngines;
  } else if (parsed->categoryId) {
    if (!CategoryExists(state.stores, parsed->industry, *parsed->categoryId)) {
      std::fprintf(stderr, "qorvane-cli search: no %s category %d\n",
                   parsed->industry ? "industry" : "region", *parsed->categoryId);
      return kFailed;
    }
    store::EngineSelection selection;
    (parsed->industry ? selection.industryId : selection.regionId) = *parsed->categoryId;
    engines.Load(state.stores, selection, state.config.engineFieldKey, true);
  } else {
    for (const int id : parsed->engineIds) {
      auto engine = store::LoadEngine(state.stores, id, false, state.config.engineFieldKey);
      if (!engine) {
        std::fprintf(stderr, "qorvane-cli search: no engine %d\n", id);
        return kFailed;
      }
      engines.Append(std::move(*engine));
    }
  }

  OwnerLoop owner;
  harvest::ResultBuffer results;
  ConsoleObserver observer(engines);
  auto controller = std::make_unique<harvest::SearchController>(harvest::SearchContext{
      owner, state.stores, results, observer, SystemClock::Instance(), state.debugMode});

  harvest::StartRequest request;
  request.engines = &engines;
  request.mode = parsed->keyword ? harvest::SearchMode::Keyword : harvest::SearchMode::EngineList;
  request.keywordText = parsed->keyword.value_or("");
  request.regionText = parsed->region;
  request.settings = SearchSettingsOf(state);
  const harvest::StartOutcome outcome = controller->Start(request, state.settings.lastKey);
  if (outcome == harvest::StartOutcome::NeedKeyword) {
    std::fprintf(stderr, "%s\n", harvest::kNeedKeyword);
    return kFailed;
  }
  if (outcome == harvest::StartOutcome::NothingToSearch) {
    std::printf("No checked engine is left to search.\n");
    RunShutdown(state);
    return kDone;
  }
  interrupted = false;
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  owner.Run([&] {
    if (interrupted.exchange(false) && controller->IsRunning()) {
      std::printf("Stopping the search...\n");
      controller->Stop();
    }
    observer.PrintProgress(controller->FoundCount(), false);
    return !controller->IsRunning();
  });
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  observer.PrintProgress(controller->FoundCount(), true);
  std::printf("Search ended: %d records saved from %d engines.\n", observer.StoredRows(),
              engines.Count());
  for (int i = 0; i < engines.Count(); ++i) {
    const store::Engine& engine = engines.Rows()[static_cast<std::size_t>(i)].engine;
    std::printf("  %5d  %s  %s  %s  records %d\n", engine.ID, engine.NAME.c_str(),
                engines.CellText(i, store::EngineColumn::State).c_str(),
                engines.CellText(i, store::EngineColumn::PageCount).c_str(), engine.resultcount);
  }
  for (const store::EngineRow& row : engines.Rows()) {
    const harvest::StoredCounts counts = observer.StoredOf(row.engine.ID);
    std::printf("engine %d: %d new, %d seen again\n", row.engine.ID, counts.added,
                counts.refreshed);
  }
  controller.reset();
  RunShutdown(state);
  if (results.UnstoredCount() > 0) {
    std::fprintf(stderr, "%zu records could not be saved.\n", results.UnstoredCount());
    return kFailed;
  }
  return kDone;
}

}  // namespace qorvane::app
