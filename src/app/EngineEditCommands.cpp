/*
 * Runs new-engine and edit-engine. It parses the arguments, then, as the AppDir's writer, loads
 * the engine's draft or starts a new one in the given category, applies the boxes, saves through
 * SaveEngineDraft and prints the saved engine's id.
 */
#include "app/EngineEditCommands.h"

#include <cstdio>
#include <optional>

#include "app/EngineEditArgs.h"
#include "app/ExitCodes.h"
#include "app/HeadlessStartup.h"
#include "base/Clock.h"
#include "engines/authoring/EngineSaving.h"

namespace qorvane::app {
namespace {

// The draft the command starts from, or nullopt after saying why there is none.
std::optional<engines::EngineDraft> StartingDraft(const AppState& state,
                                                  const EngineEditArgs& args) {
  if (args.editedId) {
    auto draft =
        engines::LoadEngineDraft(state.stores, *args.editedId, state.config.engineFieldKey);
    if (!draft) {
      std::fprintf(stderr, "no engine with id %d\n", *args.editedId);
    }
    return draft;
  }
  // A new engine's category is checked for existence before a draft is made.
  if (!CategoryExists(state.stores, args)) {
    std::fprintf(stderr, "no %s category with id %d\n", args.industry ? "industry" : "region",
                 *args.categoryId);
    return std::nullopt;
  }
  // The category id fills either the region slot or the industry slot, and the other slot gets
  // kNoCategory.
  return engines::NewEngineDraft(state.stores, args.keywordEngine,
                                 args.industry ? engines::kNoCategory : *args.categoryId,
                                 args.industry ? *args.categoryId : engines::kNoCategory);
}

int Run(const AppState& state, const EngineEditArgs& args) {
  std::optional<engines::EngineDraft> draft = StartingDraft(state, args);
  if (!draft) {
    return kFailed;
  }
  if (const std::string error = ApplyEngineBoxes(args.boxes, *draft); !error.empty()) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", args.command.c_str(), error.c_str());
    // A field name the draft has no template row for counts as a wrong argument, though it is
    // found only after startup.
    return kWrongArguments;
  }
  const engines::SaveOutcome outcome = engines::SaveEngineDraft(
      state.stores, *draft, state.config.engineFieldKey, SystemClock::Instance().Now());
  // A problem's message is printed as it is and a failure with the command prefix; both return
  // kFailed.
  if (outcome.problem) {
    std::fprintf(stderr, "%s\n", outcome.problem->message.c_str());
    return kFailed;
  }
  if (!outcome.Saved()) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", args.command.c_str(), outcome.failure.c_str());
    return kFailed;
  }
  std::printf("%d\n", outcome.engineId);
  return kDone;
}

}  // namespace

int RunEngineEditCommand(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<EngineEditArgs> parsed = ParseEngineEditArgs(args, error);
  if (!parsed) {
    std::fprintf(stderr, "qorvane-cli %s: %s\n", args[0].c_str(), error.c_str());
    return kWrongArguments;
  }
  // Parsing errors return kWrongArguments before RunAsWriter is entered.
  return RunAsWriter(parsed->command, [&](AppState& state) { return Run(state, *parsed); });
}

}  // namespace qorvane::app
