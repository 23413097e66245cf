/*
 * Runs the template wizard headless. ParseArgs takes the wizard flags, the engine options shared
 * with other commands and one address. Run loads the wizard settings, runs the wizard on live page
 * fetches, prints its findings per field row and, with --save, passes them to SaveAsEngine.
 * SaveAsEngine fills a new engine draft and saves it. Only --save runs the command as the AppDir's
 * writer; otherwise the state is started headless and the run only reads.
 */
#include "app/WizardCommand.h"

#include <atomic>
#include <cstdio>
#include <optional>

#include "app/EngineOptions.h"
#include "app/ExitCodes.h"
#include "app/HeadlessStartup.h"
#include "app/SearchSettingsOf.h"
#include "base/Clock.h"
#include "base/Strings.h"
#include "engines/authoring/EngineSaving.h"
#include "engines/wizard/WizardRun.h"

namespace qorvane::app {
namespace {

constexpr const char* kCommand = "wizard";

struct WizardArgs : EngineOptions {
  std::string address;
  bool referer = false;
  bool debug = false;
  bool save = false;
  std::optional<std::string> name;
  std::optional<std::string> pageCount;
};

std::optional<WizardArgs> ParseArgs(const std::vector<std::string>& args, std::string& error) {
  WizardArgs parsed;
  // Stops at the first error. Each branch sets error instead of returning.
  for (std::size_t i = 1; i < args.size() && error.empty(); ++i) {
    const std::string& arg = args[i];
    // The conditional expression picks which of the three flags to set to true.
    if (arg == "--referer" || arg == "--debug" || arg == "--save") {
      (arg == "--referer" ? parsed.referer : arg == "--debug" ? parsed.debug : parsed.save) = true;
    } else if (arg == "--name" || arg == "--page-count") {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
      } else {
        (arg == "--name" ? parsed.name : parsed.pageCount) = args[++i];
      }
    } else if (TakeEngineOption(args, i, parsed, error)) {
      if (error.empty() && (parsed.engineId || parsed.keywordEngines)) {
        error = "unexpected argument " + arg;
      }
    } else if (parsed.address.empty() && !arg.starts_with("--")) {
      parsed.address = std::string(text::TrimControl(arg));
    } else {
      error = "unexpected argument " + arg;
    }
  }
  if (error.empty()) {
    if (parsed.address.empty()) {
      error = "give the address of a list page";
    } else if (parsed.save && (!parsed.categoryId || !parsed.name)) {
      error = "--save needs --category <id> and --name <text>";
    } else if (!parsed.save &&
               (parsed.categoryId || parsed.kindGiven || parsed.name || parsed.pageCount)) {
      error = "--category, --kind, --name and --page-count go with --save";
    }
  }
  if (!error.empty()) {
    return std::nullopt;
  }
  return parsed;
}

void PrintResults(const engines::WizardResults& results,
                  const std::vector<engines::FieldTemplate>& rows) {
  std::printf("企业页面模板\t%s\n", results.findings.listTemplate.c_str());
  std::printf("企业列表模板\t%s\n", results.findings.pagePattern.c_str());
  // The encoding line appears only when the run found one: 1 prints UTF-8, and any other value
  // prints GBK.
  if (results.findings.bm) {
    std::printf("网站编码\t%s\n", *results.findings.bm == 1 ? "UTF-8" : "GBK");
  }
  // Rows come from the store's field template list. A row past the end of the results prints an
  // empty text after its tab.
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::string found =
        row < results.fieldTemplates.size() ? results.fieldTemplates[row] : std::string();
    std::printf("%s\t%s\n", rows[row].caption.c_str(), found.c_str());
  }
}

int SaveAsEngine(const AppState& state, const WizardArgs& args,
                 const engines::WizardResults& results) {
  // The category is looked up as industry or region by --kind. A missing one stops the save before
  // any draft is built.
  if (!CategoryExists(state.stores, args)) {
    std::fprintf(stderr, "no %s category with id %d\n", args.industry ? "industry" : "region",
                 *args.categoryId);
    return kFailed;
  }
  // The id goes into the industry slot or the region slot by --kind, and the other slot gets
  // kNoCategory.
  engines::EngineDraft draft = engines::NewEngineDraft(
      state.stores, false, args.industry ? engines::kNoCategory : *args.categoryId,
      args.industry ? *args.categoryId : engines::kNoCategory);
  draft.name = *args.name;
  // Without --page-count, the draft keeps its default.
  draft.pageCount = args.pageCount.value_or(draft.pageCount);
  draft.listAddress = results.findings.pagePattern;
  draft.listTemplate = results.findings.listTemplate;
  draft.bm = results.EngineBm().value_or(draft.bm);
  // Only rows present in both the draft and the results are copied; the others keep the draft's
  // text.
  for (std::size_t row = 0; row < draft.templates.size() && row < results.fieldTemplates.size();
       ++row) {
    draft.templates[row].text = results.fieldTemplates[row];
  }
  const engines::SaveOutcome outcome = engines::SaveEngineDraft(
      state.stores, draft, state.config.engineFieldKey, SystemClock::Instance().Now());
  // A problem found in the draft prints as it is, while a failure of the save itself gets the
  // command prefix. Both end with status 1.
  if (outcome.problem) {
    std::fprintf(stderr, "%s\n", outcome.problem->message.c_str());
    return kFailed;
  }
  if (!outcome.Saved()) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", kCommand, outcome.failure.c_str());
    return kFailed;
  }
  std::printf("%d\n", outcome.engineId);
  return kDone;
}

int Run(const AppState& state, const WizardArgs& args) {
  const engines::WizardSettings settings =
      engines::LoadWizardSettings(state.stores, args.debug, args.referer);
  // Never set, because nothing can stop a headless run.
  const std::atomic<bool> neverStopped{false};
  engines::WizardResults results;
  const bool through = engines::RunWizard(
      args.address, settings, engines::LivePageFetch(FetchOptionsOf(state.settings, state.appDir)),
      [] { return std::string(); },
      [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
      },
      neverStopped, results);
  // The findings print even when the run did not get through, so partial results are still shown.
  PrintResults(results, engines::LoadFieldTemplateRows(state.stores));
  if (!through) {
    if (args.save) {
      std::fprintf(stderr, "qorvane-cli %s: the run did not get through; nothing saved\n",
                   kCommand);
    }
    return kFailed;
  }
  return args.save ? SaveAsEngine(state, args, results) : kDone;
}

}  // namespace

bool IsWizardCommand(std::string_view command) {
  return command == kCommand;
}

int RunWizardCommand(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<WizardArgs> parsed = ParseArgs(args, error);
  if (!parsed) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", kCommand, error.c_str());
    return kWrongArguments;
  }
  if (parsed->save) {
    return RunAsWriter(kCommand, [&](AppState& state) { return Run(state, *parsed); });
  }
  AppState state;
  if (!StartHeadless(state)) {
    return kFailed;
  }
  // An exception from the run is printed and turns into status 1.
  try {
    return Run(state, *parsed);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", kCommand, e.what());
    return kFailed;
  }
}

}  // namespace qorvane::app
