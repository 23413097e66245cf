#pragma once

// The online engine update: the version check against the update server, the update list,
// and every engine changed since the last engine update written into the engine store. It
// blocks on the network, so the desktop program runs it on a thread of its own; the store
// writes go through writeEngine, which the desktop runs on its owner thread.

#include <functional>
#include <string>

#include "base/Clock.h"
#include "engines/update/EngineRowWrite.h"
#include "engines/update/EngineXmlFile.h"
#include "engines/update/UpdateDownload.h"
#include "engines/update/UpdateServer.h"

namespace qorvane::engines {

// Texts of the update for the person at the program.
class UpdateEvents {
 public:
  virtual ~UpdateEvents() = default;
  // A text for the first status panel.
  virtual void Status(const std::string& text) = 0;
  // A notification (a new version, the finished engine update).
  virtual void Notify(const std::string& text) = 0;
  // A line for the debug log: what was skipped and why.
  virtual void Log(const std::string& text) = 0;
};

using EngineRowWriter =
    std::function<EngineRowWriteResult(const EngineXmlRow& row, const std::string& identity)>;

struct UpdateRun {
  std::string appDir;  // ends in "/"
  UpdateServer server;
  DownloadLimits limits;
  const Clock* clock = &SystemClock::Instance();
  UpdateEvents* events = nullptr;
  EngineRowWriter writeEngine;
  // Checks whatever the time of the last check, and updates every engine of the list.
  bool force = false;
};

struct EngineDataOutcome {
  bool listDownloaded = false;
  int updated = 0;  // engines changed since the limit, whether or not their update succeeded
  int failed = 0;   // of those, the ones whose download or store write failed
};

struct UpdateCheckOutcome {
  bool checked = false;         // the last check was long enough ago (or forced)
  bool serverAnswered = false;  // the version page arrived
  bool newVersion = false;
  bool newEngineData = false;
  std::optional<EngineDataOutcome> engineData;  // when the engine update ran
};

inline constexpr const char* kNewVersionNotice =
    "    系统检测到最新版本，您可以点击[帮助]-[在线升级]菜单升级到最新版本！";

UpdateCheckOutcome CheckForUpdates(const UpdateRun& run);
EngineDataOutcome UpdateEngineData(const UpdateRun& run);
// Downloads one engine file into "update/" and writes it; true when the engine was written.
bool UpdateEngine(const UpdateRun& run, const std::string& identity);

// "正在自动更新，已完成" and i × 100 / (n + 1) rounded, then "%".
std::string ProgressText(int position, int count);

}  // namespace qorvane::engines
