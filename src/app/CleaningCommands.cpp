/*
 * Parses and runs the headless dedup and format commands. RunCleaningCommand parses through
 * ParseArgs, which tries the shared engine options first and then the command's own. Only a valid
 * parse reaches RunAsWriter, whose callback resolves the range against the main store with RangeOf
 * and hands it to the duplicate filter or the record formatter, with a progress that reports
 * nothing and never cancels. Parse errors give the wrong-arguments status, range errors the failed
 * status.
 */
#include "app/CleaningCommands.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/AppState.h"
#include "app/EngineOptions.h"
#include "app/ExitCodes.h"
#include "app/HeadlessStartup.h"
#include "records/cleaning/DuplicateFilter.h"
#include "records/cleaning/NumberFormat.h"
#include "records/cleaning/RecordFormatter.h"

namespace qorvane::app {
namespace {

// Compared by value in RunCleaningCommand, so this error alone is printed without the "qorvane-cli
// <command>:" prefix.
constexpr const char* kNothingChosen = "请至少选择一个格式化条件";

// The range options come from EngineOptions through TakeEngineOption; the fields here hold only
// the command's own options.
struct CleaningArgs : EngineOptions {
  std::string command;
  std::string field;
  bool normalised = false;  // dedup --normalised, format --normalise
  records::FormatOptions format;
};

// Takes the options only the command has; false for an argument it does not know.
bool TakeCommandOption(const std::vector<std::string>& args, std::size_t& i, CleaningArgs& parsed,
                       std::string& error) {
  const std::string& arg = args[i];
  const bool dedup = parsed.command == "dedup";
  const bool hasValue = i + 1 < args.size();
  // Value options depend on the command: dedup takes --field, format takes --tel and --fax; the
  // other command's spelling falls through to false.
  if ((dedup && arg == "--field") || (!dedup && (arg == "--tel" || arg == "--fax"))) {
    if (!hasValue) {
      error = arg + " needs a value";
      // Returning true with the error set marks the argument as taken, so the parse loop stops on
      // this error instead of overwriting it with "unexpected argument".
      return true;
    }
    const std::string& value = args[++i];
    if (arg == "--field") {
      parsed.field = value;
      return true;
    }
    // The layout must equal one entry of NumberLayouts() as a whole string, e.g. "010-99996666".
    const std::vector<std::string>& layouts = records::NumberLayouts();
    if (std::find(layouts.begin(), layouts.end(), value) == layouts.end()) {
      error = arg +
              " takes one of the layouts 01099996666, 010-99996666, (010)99996666,"
              " \"010 99996666\", +86(010)99996666, +86-010-99996666, 086(010)99996666,"
              " 086-010-99996666, 86-10-99996666, \"86 10 99996666\"";
      return true;
    }
    (arg == "--tel" ? parsed.format.telLayout : parsed.format.faxLayout) = value;
    return true;
  }
  // dedup spells it --normalised and format --normalise; either sets both flags.
  if (dedup ? arg == "--normalised" : arg == "--normalise") {
    parsed.normalised = true;
    parsed.format.normalise = true;
    return true;
  }
  if (!dedup && (arg == "--lower-email" || arg == "--lower-url")) {
    (arg == "--lower-email" ? parsed.format.lowerEmail : parsed.format.lowerUrl) = true;
    return true;
  }
  return false;
}

// The options as given, or an error text.
std::optional<CleaningArgs> ParseArgs(const std::vector<std::string>& args, std::string& error) {
  CleaningArgs parsed;
  parsed.command = args[0];
  // Stops at the first error; a value taken by an option has already moved i past it.
  for (std::size_t i = 1; i < args.size() && error.empty(); ++i) {
    if (!TakeEngineOption(args, i, parsed, error) && !TakeCommandOption(args, i, parsed, error)) {
      error = "unexpected argument " + args[i];
    }
  }
  if (error.empty()) {
    // At most one range option: --engine 5 --keyword-engines counts 2 and fails; none counts 0 and
    // is accepted.
    const int ranges = static_cast<int>(parsed.engineId.has_value()) +
                       static_cast<int>(parsed.categoryId.has_value()) +
                       static_cast<int>(parsed.keywordEngines);
    if (ranges > 1) {
      error = "give at most one of --engine, --category and --keyword-engines";
    } else if (parsed.kindGiven && !parsed.categoryId) {
      error = "--kind goes with --category";
    } else if (parsed.command == "dedup" && !records::IsCompanyTextColumn(parsed.field)) {
      error = parsed.field.empty() ? "dedup needs --field COLUMN"
                                   : "--field " + parsed.field + " is no text column of cominfo";
    } else if (parsed.command == "format" && !parsed.format.AnyChosen()) {
      error = kNothingChosen;
    }
  }
  if (!error.empty()) {
    return std::nullopt;
  }
  return parsed;
}

// The range the options name; an error text when its engine or category does not exist.
records::CleaningRange RangeOf(const AppState& state, const CleaningArgs& args,
                               std::string& error) {
  records::CleaningRange range;
  // An id with no engine row still fills the range but sets the error, which Run checks before
  // doing any work.
  if (args.engineId) {
    range.kind = records::CleaningRange::Kind::Engine;
    range.engineId = *args.engineId;
    if (state.stores
            .OpenMainQuery("select id from engine where id=?", {std::int64_t{*args.engineId}})
            .Eof()) {
      error = "no engine with id " + std::to_string(*args.engineId);
    }
  } else if (args.categoryId) {
    range.kind = records::CleaningRange::Kind::Category;
    (args.industry ? range.industryId : range.regionId) = *args.categoryId;
    // Ids at or below zero fail without a query; other ids are looked up in hyb for industries and
    // in dqb for regions.
    if (*args.categoryId <= 0 ||
        state.stores
            .OpenMainQuery(
                std::string("select id from ") + (args.industry ? "hyb" : "dqb") + " where id=?",
                {std::int64_t{*args.categoryId}})
            .Eof()) {
      error = std::string("no ") + (args.industry ? "industry" : "region") + " category with id " +
              std::to_string(*args.categoryId);
    }
  } else if (args.keywordEngines) {
    // Keyword engines are a category range with both ids -1; with no range option the default
    // CleaningRange is returned unchanged.
    range.kind = records::CleaningRange::Kind::Category;
    range.regionId = -1;
    range.industryId = -1;
  }
  return range;
}

// The headless run reports nothing on the way and runs to its end.
class QuietProgress final : public records::CleaningProgress {
 public:
  void Report(const std::string& /*text*/, std::int64_t /*done*/, std::int64_t /*total*/) override {
  }
  bool CancelRequested() const override { return false; }
};

// Takes args by value because the format options get the range filled in before FormatRecords.
int Run(const AppState& state, CleaningArgs args) {
  std::string error;
  const records::CleaningRange range = RangeOf(state, args, error);
  if (!error.empty()) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", args.command.c_str(), error.c_str());
    return kFailed;
  }
  QuietProgress progress;
  // dedup prints the group and removed counts, format the read and written counts; both end with
  // the done status whatever the counts.
  if (args.command == "dedup") {
    const records::DuplicateFilterResult result =
        records::FilterDuplicates(state.stores, {args.field, range, args.normalised}, progress);
    std::printf("%lld duplicate group(s), %lld record(s) removed\n",
                static_cast<long long>(result.groups), static_cast<long long>(result.removed));
    return kDone;
  }
  args.format.range = range;
  const records::FormatResult result = records::FormatRecords(state.stores, args.format, progress);
  std::printf("%lld record(s) read, %lld written\n", static_cast<long long>(result.read),
              static_cast<long long>(result.written));
  return kDone;
}

}  // namespace

bool IsCleaningCommand(std::string_view command) {
  return command == "dedup" || command == "format";
}

int RunCleaningCommand(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<CleaningArgs> parsed = ParseArgs(args, error);
  if (!parsed) {
    if (error == kNothingChosen) {
      std::fprintf(stderr, "%s\n", error.c_str());
    } else {
      std::fprintf(stderr, "qorvane-cli %s: %s\n", args[0].c_str(), error.c_str());
    }
    return kWrongArguments;
  }
  // The parse is copied into Run's by-value parameter; RunAsWriter gets the command name and its
  // result is the exit status.
  return RunAsWriter(parsed->command, [&](AppState& state) { return Run(state, *parsed); });
}

}  // namespace qorvane::app
