/*
 * Runs the check-engine command. It parses the engine id and limits, then, as the AppDir's writer,
 * prepares a check plan from the stores, runs it with the fetch settings, records the result and
 * prints the report built from it. Parsing happens before any startup, so bad arguments never
 * touch the stores.
 */
#include "app/EngineCheckCommand.h"

#include <cstdio>
#include <optional>

#include "app/ExitCodes.h"
#include "app/HeadlessStartup.h"
#include "app/SearchSettingsOf.h"
#include "base/Clock.h"
#include "base/Strings.h"
#include "engines/authoring/EngineCheckTexts.h"

namespace qorvane::app {
namespace {

constexpr const char* kCommand = "check-engine";
// Enough to see a site's layout; a check is no search.
constexpr int kMostListPages = 50;
// The cap for --companies, the number of sampled company pages.
constexpr int kMostCompanyPages = 500;

struct EngineCheckArgs {
  int engineId = 0;
  engines::CheckLimits limits;
  std::optional<std::string> keyword;
  std::string region;
};

// The count after an option, within 1..most; nullopt with error set otherwise.
std::optional<int> CountOf(const std::vector<std::string>& args, std::size_t& i, int most,
                           std::string& error) {
  const std::string& option = args[i];
  // The value is read by advancing i, so the caller's loop then skips it; "--pages 0", "--pages
  // 51" or a trailing "--pages" all set the error.
  const std::optional<std::int64_t> count =
      i + 1 < args.size() ? text::ParseInteger(args[++i]) : std::nullopt;
  if (!count || *count < 1 || *count > most) {
    error = option + " needs a number from 1 to " + std::to_string(most);
    return std::nullopt;
  }
  return static_cast<int>(*count);
}

std::optional<EngineCheckArgs> ParseArgs(const std::vector<std::string>& args, std::string& error) {
  EngineCheckArgs parsed;
  std::optional<std::int64_t> engineId;
  // The loop stops at the first error, so later arguments are not looked at.
  for (std::size_t i = 1; i < args.size() && error.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--pages") {
      // On an error the limit becomes 0, but the error already makes ParseArgs return nullopt.
      parsed.limits.listPages = CountOf(args, i, kMostListPages, error).value_or(0);
    } else if (arg == "--companies") {
      parsed.limits.companyPages = CountOf(args, i, kMostCompanyPages, error).value_or(0);
    } else if ((arg == "--keyword" || arg == "--region") && i + 1 < args.size()) {
      (arg == "--keyword" ? parsed.keyword.emplace() : parsed.region) = args[++i];
    } else if (!engineId && !arg.starts_with("-")) {
      // Only the first argument without a leading dash is the engine id; a second one falls
      // through to the unknown-option error.
      engineId = text::ParseInteger(arg);
      // The upper bound keeps the later cast to int from overflowing.
      if (!engineId || *engineId < 1 || *engineId > INT32_MAX) {
        error = "not an engine id: " + arg;
      }
    } else {
      error = "unknown or incomplete option: " + arg;
    }
  }
  if (error.empty() && !engineId) {
    error = "give the id of the engine to check";
  }
  if (!error.empty()) {
    return std::nullopt;
  }
  parsed.engineId = static_cast<int>(*engineId);
  return parsed;
}

void PrintReport(const engines::EngineCheckPlan& plan, const engines::EngineCheckReport& report) {
  std::printf("%s %d %s\n", engines::kEngineCheckTitle, plan.engineId, plan.engineName.c_str());
  for (std::size_t i = 0; i < report.result.listPages.size(); ++i) {
    std::printf("%s\n", engines::ListPageLine(report, i).c_str());
  }
  std::printf("%s\n%s\n", engines::PageCountLine(report.result).c_str(),
              engines::SampledLine(report.result).c_str());
  // A tab-separated header for the per-field rows that follow.
  std::printf("字段\t有值页面数\t采样页面数\t上次\n");
  for (const engines::FieldReport& field : report.fields) {
    std::printf("%s\t%d\t%d\t%s%s%s\n", field.now.field.caption.c_str(), field.now.filled,
                report.result.sampled, engines::PreviousFillText(report, field).c_str(),
                field.dropped ? "\t" : "", field.dropped ? engines::kDroppedMark : "");
  }
  std::printf("%s\n", engines::DroppedLine(report).c_str());
  if (const std::string previous = engines::PreviousCheckLine(report); !previous.empty()) {
    std::printf("%s\n", previous.c_str());
  }
}

int CheckEngine(AppState& state, const EngineCheckArgs& args) {
  engines::CheckKeys keys =
      engines::DefaultCheckKeys(state.stores, args.engineId, state.settings.lastKey);
  // An absent --keyword keeps the default keyword, while region is always replaced, by an empty
  // text when --region was not given.
  keys.keyword = args.keyword.value_or(keys.keyword);
  keys.region = args.region;
  // nullopt here is reported as an unknown engine.
  const std::optional<engines::EngineCheckPlan> plan =
      engines::PrepareEngineCheck(state.stores, args.engineId, state.config.engineFieldKey, keys);
  if (!plan) {
    std::fprintf(stderr, "qorvane-cli %s: no engine %d\n", kCommand, args.engineId);
    return kFailed;
  }
  engines::EngineCheckResult result =
      engines::RunEngineCheck(*plan, args.limits, FetchOptionsOf(state.settings, state.appDir));
  // The result goes back to the stores through FinishEngineCheck, stamped with the local time, and
  // the report it returns is what gets printed.
  PrintReport(*plan, engines::FinishEngineCheck(state.stores, plan->engineId, std::move(result),
                                                LocalTimeText(SystemClock::Instance())));
  return kDone;
}

}  // namespace

bool IsEngineCheckCommand(std::string_view command) {
  return command == kCommand;
}

int RunEngineCheckCommand(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<EngineCheckArgs> parsed = ParseArgs(args, error);
  if (!parsed) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", kCommand, error.c_str());
    return kWrongArguments;
  }
  // Wrong arguments return before startup; the check itself runs inside RunAsWriter.
  return RunAsWriter(kCommand, [&](AppState& state) { return CheckEngine(state, *parsed); });
}

}  // namespace qorvane::app
