/*
 * Runs the scheduled update check and, when it is due, the engine data update. CheckForUpdates
 * skips unless the run is forced or CheckIsDue allows it. It then compares the version page's
 * markers with the stored times, records the check time, and calls UpdateEngineData when engine
 * data is newer or the run is forced. UpdateEngineData downloads the update list into "update/",
 * updates each entry changed after the stored limit, and reports progress per entry. UpdateEngine
 * downloads, parses and hands one file to writeEngine.
 */
#include "engines/update/OnlineUpdate.h"

#include <filesystem>

#include "base/Cp936.h"
#include "engines/update/UpdateTimes.h"
#include "engines/update/VersionPage.h"
#include "store/IniFile.h"
#include "store/UpdateIni.h"

namespace qorvane::engines {
namespace {

// Read defaults: the version check's, and the engine update's for its limit and every entry
// of the update list.
constexpr const char* kCheckDefault = "2005-1-1";
constexpr const char* kEngineDataDefault = "2008-6-13";
// For example, section "abc.xml" gives identity "abc". A section of four characters or fewer gives
// empty text and is skipped; the extension itself is not compared.
constexpr std::size_t kExtensionLength = 4;  // ".xml" after the identity in the list

LocalTime Now(const Clock& clock) {
  // Floored to whole seconds, so stored and compared times carry no fraction.
  return std::chrono::floor<std::chrono::seconds>(clock.LocalNow());
}

std::string UpdateFolder(const UpdateRun& run) {
  return run.appDir + "update/";
}

// True when the marker holds a time later than the stored one.
bool IsLater(const std::optional<std::string>& marker, const std::string& stored) {
  if (!marker) {
    return false;
  }
  const auto time = ParseUpdateTime(*marker);
  // A marker that does not parse counts as not later. The stored time is read through
  // UpdateTimeOr, with kCheckDefault as its fallback.
  return time && *time > UpdateTimeOr(stored, kCheckDefault);
}

std::string Shown(std::string_view text) {
  return text::SanitizeUtf8(text);
}

}  // namespace

std::string ProgressText(int position, int count) {
  // For example, position 1 of 7 gives (200 + 8) / 16 = 13, which is 12.5 rounded up. The last
  // entry gives (1400 + 8) / 16 = 88, so 100% is never shown; the finishing status replaces it.
  const long long denominator = 2LL * (count + 1);
  const long long percent = (200LL * position + count + 1) / denominator;  // rounded half up
  return "正在自动更新，已完成" + std::to_string(percent) + "%";
}

UpdateCheckOutcome CheckForUpdates(const UpdateRun& run) {
  UpdateCheckOutcome outcome;
  const store::UpdateDates dates = store::ReadUpdateDates(run.appDir);
  const LocalTime now = Now(*run.clock);
  // Past this point the check time is written even when the version page does not arrive, so a
  // silent server is not asked again until the next check is due.
  if (!run.force && !CheckIsDue(UpdateTimeOr(dates.lastCheck, kCheckDefault), now)) {
    return outcome;
  }
  outcome.checked = true;
  if (const auto page = FetchPage(VersionPageAddress(run.server), run.limits)) {
    outcome.serverAnswered = true;
    const VersionMarkers markers = ReadVersionMarkers(*page);
    outcome.newVersion = IsLater(markers.releaseDate, dates.lastUpdate);
    outcome.newEngineData = IsLater(markers.dataTime, dates.lastDataUpdate);
  } else {
    run.events->Log("online update: no version page from " + Shown(run.server.address));
  }
  store::WriteUpdateDate(run.appDir, "LastCheck", CheckTimeText(now));
  if (outcome.newVersion) {
    run.events->Notify(kNewVersionNotice);
  }
  // A forced run updates engine data even when the server did not answer or reported nothing
  // newer.
  if (outcome.newEngineData || run.force) {
    outcome.engineData = UpdateEngineData(run);
  }
  return outcome;
}

EngineDataOutcome UpdateEngineData(const UpdateRun& run) {
  EngineDataOutcome outcome;
  std::error_code failed;
  std::filesystem::create_directories(UpdateFolder(run), failed);
  // A failed folder creation and a product code that IsPlainIdentity refuses both end the update
  // before anything is downloaded.
  if (failed || !IsPlainIdentity(run.server.productCode)) {
    run.events->Log("online update: no update folder, or a product code that names no file");
    return outcome;
  }
  const std::string listFile = UpdateFolder(run) + LocalUpdateListName(run.server);
  if (!DownloadFile(UpdateListAddress(run.server), listFile, run.limits)) {
    run.events->Log("online update: the update list could not be downloaded");
    return outcome;
  }
  outcome.listDownloaded = true;
  run.events->Status("检测到有更新引擎信息，正在自动更新");
  // When forced, every entry is taken, since any time is later than LocalTime::min(). An entry
  // without LastUpdate is read as kEngineDataDefault.
  const LocalTime limit =
      run.force
          ? LocalTime::min()
          : UpdateTimeOr(store::ReadUpdateDate(run.appDir, "LastDataUpdate", kEngineDataDefault),
                         kEngineDataDefault);
  store::IniFile list;
  list.Load(listFile);
  const std::vector<std::string> sections = list.Sections();
  const int count = static_cast<int>(sections.size());
  for (int position = 1; position <= count; ++position) {
    const std::string& section = sections[position - 1];
    const LocalTime changed = UpdateTimeOr(list.Get(section, "LastUpdate", ""), kEngineDataDefault);
    if (changed > limit) {
      const std::string identity = section.size() > kExtensionLength
                                       ? section.substr(0, section.size() - kExtensionLength)
                                       : "";
      if (!IsPlainIdentity(identity)) {
        run.events->Log("online update: skipped the list entry [" + Shown(section) +
                        "], which names no plain engine identity");
      } else {
        // updated counts attempts, so a failed engine is counted both here and in failed.
        ++outcome.updated;
        outcome.failed += UpdateEngine(run, identity) ? 0 : 1;
      }
    }
    run.events->Status(ProgressText(position, count));
  }
  run.events->Status("引擎数据自动更新完成");
  // Written even when single engines failed: they are retried once the server changes them.
  store::WriteUpdateDate(run.appDir, "LastDataUpdate", DateTimeText(Now(*run.clock)));
  run.events->Notify("    引擎数据自动更新完成，共更新了 " + std::to_string(outcome.updated) +
                     " 个引擎");
  return outcome;
}

bool UpdateEngine(const UpdateRun& run, const std::string& identity) {
  const std::string file = UpdateFolder(run) + identity + ".xml";
  if (!DownloadFile(EngineFileAddress(run.server, identity), file, run.limits)) {
    run.events->Log("online update: engine " + identity + " could not be downloaded");
    return false;
  }
  std::string refusal;
  const auto row = ReadEngineXml(file, refusal);
  if (row) {
    try {
      const EngineRowWriteResult written = run.writeEngine(*row, identity);
      refusal = written.refusal;
      if (written.written) {
        std::error_code ignored;
        // Only a written engine's file is removed. A refused or failed one stays in "update/"
        // until DownloadFile removes it on that engine's next download.
        std::filesystem::remove(file, ignored);
        return true;
      }
    } catch (const std::exception& error) {
      // A store error thrown by writeEngine is logged like a refusal and counts as one failed
      // engine rather than ending the update.
      refusal = error.what();
    }
  }
  run.events->Log("online update: engine " + identity + " not written: " + Shown(refusal));
  return false;
}

}  // namespace qorvane::engines
