#include "store/FreshStoreParity.h"

#include <sys/stat.h>

#include "store/CompanySeed.h"
#include "store/Database.h"
#include "store/Settings.h"

namespace qorvane::store {

std::vector<std::pair<std::string, std::string>> ShippedSettingRows() {
  // The seed itself is run, so its rows are read exactly as a fresh store holds them.
  const Database seed(":memory:", OpenMode::CreateIfMissing);
  seed.Exec(CompanySeedSchema());
  seed.Exec(CompanySeedRows());
  std::vector<std::pair<std::string, std::string>> rows;
  for (Query query = seed.Open("select CSMC, ZFCS from XTCS order by rowid"); !query.Eof();
       query.Next()) {
    rows.emplace_back(query.Text(0), query.Text(1));
  }
  return rows;
}

void AddMissingSettings(const Stores& stores) {
  try {
    for (const auto& [name, value] : ShippedSettingRows()) {
      if (!ReadStoredSetting(stores, name)) {
        WriteSetting(stores, name, value);
      }
    }
  } catch (const std::exception&) {
    // The readers fall back to their defaults.
  }
}

void KeepCompanyStorePrivate(const std::string& appDir) {
  const std::string path = appDir + std::string(kCompanyStoreFile);
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    ::chmod(path.c_str(), info.st_mode & S_IRWXU);
  }
}

}  // namespace qorvane::store
