#pragma once

// Start-up and shut-down without any window: the steps of the main window's creation that
// decide whether the program runs, and what it loads.

#include <string>

#include "app/AppState.h"
#include "app/ProgramLauncher.h"

namespace qorvane::app {

inline constexpr const char* kOldDataFile = "olddata.jdb";
inline constexpr const char* kConversionNotice = "系统检测到升级程序包，请先运行数据升级程序升级";
inline constexpr const char* kStoreFailure = "数据库连接失败，请重新安装本软件!";

enum class StartupOutcome {
  Ready,                   // stores open, settings loaded, lists and tree filled
  HandedOverToConversion,  // "olddata.jdb" found; the conversion program is to start
  StoreFailure,            // a store could not be opened
};

struct StartupResult {
  StartupOutcome outcome = StartupOutcome::Ready;
  std::string message;            // the information text for the two refusals
  std::string conversionProgram;  // with HandedOverToConversion: the program to start
};

// Runs the start-up sequence on state (whose appDir is set). The stores are not opened
// when a data conversion is pending.
StartupResult RunStartup(AppState& state);

// Starts the conversion program of a hand-over, after its notice has been shown. A failure
// to start it is not reported: the notice says what to do.
void StartConversion(const StartupResult& result, ProgramLauncher& launcher);

// The settings and schema steps of start-up, in their order.
void InitializeMainWindow(AppState& state);

// Shut-down: stores the last keyword.
void RunShutdown(const AppState& state);

}  // namespace qorvane::app
