/*
 * Runs the command-line settings command. RunSettingsCommand picks get or set by the argument
 * count. Get opens the stores headless and prints one key or every key of store::kSettingKeys. Set
 * checks the value with CheckSettingValue before any store is opened, then writes it inside
 * RunAsWriter. A change to AutoStart also writes or removes the desktop entry, which points at the
 * window program in the same folder as this one.
 */
#include "app/SettingsCommand.h"

#include <cstdio>
#include <filesystem>

#include "app/AutostartEntry.h"
#include "app/ExitCodes.h"
#include "app/HeadlessStartup.h"
#include "app/SettingValueRules.h"
#include "store/SettingKeys.h"
#include "store/Settings.h"

namespace qorvane::app {
namespace {

// The value the program works with: the stored text, or the default without a row; a
// secret only says whether it is set.
std::string ShownValue(const store::Stores& stores, const store::SettingKey& key) {
  // A key with no fallback reads as empty when it has no row.
  std::string value = store::ReadSetting(stores, key.name, key.fallback.value_or(""));
  if (key.kind == store::SettingKind::Secret) {
    return value.empty() ? "" : "(set)";
  }
  return value;
}

// The desktop program beside this one: the entry starts the window, not qorvane-cli.
std::string DesktopProgramPath() {
  // For example, a running program at /opt/q/qorvane-cli gives /opt/q/qorvane.
  return (std::filesystem::path(RunningProgramPath()).parent_path() / "qorvane").string();
}

int Get(const std::vector<std::string>& args) {
  AppState state;
  if (!StartHeadless(state)) {
    return kFailed;
  }
  bool found = false;
  for (const store::SettingKey& key : store::kSettingKeys) {
    // With a KEY only the matching entry is printed; without one every key is.
    if (args.size() == 3 && key.name != args[2]) {
      continue;
    }
    found = true;
    const std::string value = ShownValue(state.stores, key);
    if (args.size() == 3) {
      std::printf("%s\n", value.c_str());
    } else {
      // The name is a string_view and need not end in a null, so its length is passed to %.*s.
      std::printf("%.*s\t%s\n", static_cast<int>(key.name.size()), key.name.data(), value.c_str());
    }
  }
  if (!found) {
    std::fprintf(stderr, "qorvane-cli settings: no setting %s\n", args[2].c_str());
    return kFailed;
  }
  return kDone;
}

int Set(const std::vector<std::string>& args) {
  // The value is checked before RunAsWriter, so a refused value never opens the stores for
  // writing.
  const CheckedSettingValue checked = CheckSettingValue(args[2], args[3]);
  if (!checked.error.empty()) {
    std::fprintf(stderr, "qorvane-cli settings: %s\n", checked.error.c_str());
    return kFailed;
  }
  return RunAsWriter("settings", [&](AppState& state) {
    store::WriteSetting(state.stores, args[2], checked.stored);
    if (args[2] == "AutoStart") {
      // Uses the stored form of the value, not the raw argument, so the entry follows what IsOn
      // reads from the stored form.
      const std::string failure = store::IsOn(checked.stored)
                                      ? WriteAutostartEntry(AutostartFolder(), DesktopProgramPath())
                                      : RemoveAutostartEntry(AutostartFolder());
      if (!failure.empty()) {
        std::fprintf(stderr, "qorvane-cli settings: AutoStart is stored, but %s\n",
                     failure.c_str());
        // The key stays written; only the exit status and the message report the entry's failure.
        return kFailed;
      }
    }
    return kDone;
  });
}

}  // namespace

bool IsSettingsCommand(const std::string& command) {
  return command == "settings";
}

int RunSettingsCommand(const std::vector<std::string>& args) {
  // args[0] is "settings". get takes two or three arguments and set exactly four, as in "settings
  // set MaxThread 12"; anything else prints the usage.
  if (args.size() >= 2 && args[1] == "get" && args.size() <= 3) {
    return Get(args);
  }
  if (args.size() == 4 && args[1] == "set") {
    return Set(args);
  }
  std::fprintf(stderr, "usage: qorvane-cli settings get [KEY] | set KEY VALUE\n");
  return kWrongArguments;
}

}  // namespace qorvane::app
