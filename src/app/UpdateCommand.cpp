/*
 * Runs the update command. ParseArgs reads --force and --server, then RunAsWriter hands the loaded
 * app state to Run. Run builds an update run whose events print, runs the check and turns the
 * outcome into a summary line and an exit status. PrintedEvents sends status and notification
 * texts to standard output and log lines to standard error.
 */
#include "app/UpdateCommand.h"

#include <cstdio>
#include <optional>

#include "app/ExitCodes.h"
#include "app/HeadlessStartup.h"
#include "app/OnlineUpdateRun.h"

namespace qorvane::app {
namespace {

struct UpdateArgs {
  bool force = false;
  std::optional<std::string> server;
};

class PrintedEvents : public engines::UpdateEvents {
 public:
  void Status(const std::string& text) override { std::printf("%s\n", text.c_str()); }
  void Notify(const std::string& text) override { std::printf("%s\n", text.c_str()); }
  void Log(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

std::optional<UpdateArgs> ParseArgs(const std::vector<std::string>& args, std::string& error) {
  UpdateArgs parsed;
  // args[0] is not read; options start at index 1.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--force") {
      parsed.force = true;
    } else if (args[i] == "--server" && i + 1 < args.size()) {
      parsed.server = args[++i];
    } else {
      error =
          args[i] == "--server" ? "--server needs an address" : "unexpected argument " + args[i];
      return std::nullopt;
    }
  }
  if (parsed.server && !parsed.server->starts_with("http://") &&
      !parsed.server->starts_with("https://")) {
    error = "--server needs an http:// or https:// address";
    return std::nullopt;
  }
  return parsed;
}

int Run(AppState& state, const UpdateArgs& args) {
  PrintedEvents events;
  engines::UpdateRun run = MakeUpdateRun(state, events);
  run.force = args.force;
  if (args.server) {
    run.server.address = *args.server;
  }
  const engines::UpdateCheckOutcome outcome = engines::CheckForUpdates(run);
  // A check that was not due still ends with status 0.
  if (!outcome.checked) {
    std::printf("no check due: the last one was less than 13 hours ago (--force checks now)\n");
    return kDone;
  }
  // A server that answered but whose engine list was not downloaded is reported as unreachable
  // too.
  if (!outcome.serverAnswered || (outcome.engineData && !outcome.engineData->listDownloaded)) {
    std::fprintf(stderr, "qorvane-cli update: the update server %s could not be reached\n",
                 run.server.address.c_str());
    return kFailed;
  }
  // Without engine data, both counts print as 0.
  const int updated = outcome.engineData ? outcome.engineData->updated : 0;
  const int failed = outcome.engineData ? outcome.engineData->failed : 0;
  std::printf("%d engine(s) updated, %d of them failed\n", updated, failed);
  return kDone;
}

}  // namespace

bool IsUpdateCommand(std::string_view command) {
  return command == "update";
}

int RunUpdateCommand(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<UpdateArgs> parsed = ParseArgs(args, error);
  if (!parsed) {
    std::fprintf(stderr, "qorvane-cli update: %s\n", error.c_str());
    return kWrongArguments;
  }
  return RunAsWriter("update", [&](AppState& state) { return Run(state, *parsed); });
}

}  // namespace qorvane::app
