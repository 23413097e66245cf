/*
 * Reads and writes the update dates in Update.ini under AppDir. Each call loads the file afresh,
 * so no state lasts between calls.
 */
#include "store/UpdateIni.h"

#include "store/IniFile.h"

namespace qorvane::store {

UpdateDates ReadUpdateDates(const std::string& appDir) {
  IniFile ini;
  ini.Load(appDir + kUpdateIniFile);
  UpdateDates dates;
  // Each member's own default is the fallback, so a missing file or key keeps "2005-1-1".
  dates.lastUpdate = ini.Get("main", "LastUpdate", dates.lastUpdate);
  dates.lastDataUpdate = ini.Get("main", "LastDataUpdate", dates.lastDataUpdate);
  dates.lastCheck = ini.Get("main", "LastCheck", dates.lastCheck);
  return dates;
}

std::string ReadUpdateDate(const std::string& appDir, const std::string& key,
                           const std::string& fallback) {
  IniFile ini;
  ini.Load(appDir + kUpdateIniFile);
  return ini.Get("main", key, fallback);
}

bool WriteUpdateDate(const std::string& appDir, const std::string& key, const std::string& value) {
  IniFile ini;
  const std::string path = appDir + kUpdateIniFile;
  ini.Load(path);
  // Loading first keeps the other keys and sections when the file is saved.
  ini.Set("main", key, value);
  return ini.Save(path);
}

}  // namespace qorvane::store
