#pragma once

// The dates of the update check kept in "Update.ini" (section "main") in AppDir.

#include <string>

namespace qorvane::store {

inline constexpr const char* kUpdateIniFile = "Update.ini";

struct UpdateDates {
  std::string lastUpdate = "2005-1-1";      // version installed; written by the updater
  std::string lastDataUpdate = "2005-1-1";  // last engine-data update
  std::string lastCheck = "2005-1-1";       // last version check, "yyyy-MM-dd HH:mm"
};

UpdateDates ReadUpdateDates(const std::string& appDir);

// One key of section "main", or the fallback when the file or key is missing.
std::string ReadUpdateDate(const std::string& appDir, const std::string& key,
                           const std::string& fallback);

// Writes one key of section "main", keeping the rest of the file; false on failure.
bool WriteUpdateDate(const std::string& appDir, const std::string& key, const std::string& value);

}  // namespace qorvane::store
