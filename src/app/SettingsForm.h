#pragma once

// What the settings dialog "选项" edits, without its window: the values it shows, the checks
// on confirming and the writing of every key, in memory and in the store, in a fixed order.

#include <optional>
#include <string>

#include "store/AppSettings.h"
#include "store/Stores.h"

namespace qorvane::app {

class SearchSchedule;

inline constexpr const char* kSettingsRefusedWhileSearching =
    "正在搜索中，不能进行系统设置，请先停止搜索";

struct SettingsForm {
  int maxThread = 10;
  int maxSearch = 5;
  int searchTimeOut = 20;
  int autoSaveIndex = 2;
  int maxPerPage = 200;
  bool pauseOn = false;
  int pauseAfterRecords = 100;
  int pauseSeconds = 20;
  int hostConnections = 8;
  int hostPauseMs = 0;
  bool proxyOn = false;
  std::string proxyAddress;
  std::string proxyPort;
  bool autoStart = false;
  bool afterSearchActionOn = true;
  int afterSearchActionIndex = 0;
  bool taskAuto = false;
  store::TimeOfDay taskStartTime;
  bool taskAutoEnd = false;
  store::TimeOfDay taskEndTime;
  std::string taskDays;       // TeskAutoZone form
  std::string taskEngineIds;  // TeskEngineId form
};

// The controls the checks send the focus to.
enum class SettingsField { MaxThread, MaxPerPage, ProxyAddress, ProxyPort };

struct SettingsProblem {
  SettingsField field;
  std::string message;
};

// The dialog's values: the settings in memory, with AutoSave and AutoStart read from the
// store (an AutoSave that is no number shows item 2).
SettingsForm FormOfSettings(const store::AppSettings& settings, const store::Stores& stores);

// The first failing check, in the dialog's order; nullopt when the form may be saved.
std::optional<SettingsProblem> CheckSettingsForm(const SettingsForm& form);

// A proxy port and address as the checks take them: why not, or nullopt.
std::optional<std::string> ProxyPortProblem(const std::string& port);
std::optional<std::string> ProxyAddressProblem(const std::string& address);

// Where the start-with-the-desktop entry goes.
struct AutostartTarget {
  std::string folder;
  std::string programPath;
};

// Writes every key of the form through the store and into settings, in the dialog's order,
// and rearms the schedule. Returns empty, or why the autostart entry could not be written or
// removed; every other key is written all the same.
std::string SaveSettingsForm(const SettingsForm& form, const store::Stores& stores,
                             store::AppSettings& settings, SearchSchedule& schedule,
                             const AutostartTarget& autostart);

}  // namespace qorvane::app
