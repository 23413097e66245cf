#include "store/AppSettings.h"

#include <array>

namespace qorvane::store {

int AutoSaveCountOfIndex(int index) {
  static constexpr std::array<int, 8> kCounts{0, 100, 200, 300, 500, 800, 1000, 2000};
  return index >= 0 && index < static_cast<int>(kCounts.size()) ? kCounts[index] : 0;
}

AppSettings LoadAppSettings(const Stores& stores) {
  const auto read = [&](std::string_view name, std::string_view fallback) {
    return ReadSetting(stores, name, fallback);
  };
  const auto readTime = [&](std::string_view name) {
    return ParseTimeOfDay(read(name, "5:00:00")).value_or(TimeOfDay{kDefaultStartSeconds});
  };
  AppSettings settings;
  settings.proxyAddress = read("PoryAddress", "");
  settings.proxyPort = read("PoryPort", "");
  settings.proxyOn = IsOn(read("Pory", "0"));
  settings.maxThread = IntOr(read("MaxThread", "10"), 10);
  settings.exportFormat = read("ExportFormat", "<邮件地址>");
  settings.autoSaveIndex = IntOr(read("AutoSave", "2"), 2);
  settings.autoSaveCount = AutoSaveCountOfIndex(settings.autoSaveIndex);
  settings.lastKey = read("lastKey", "");
  settings.maxSearch = IntOr(read("MaxSearch", "5"), 5);
  settings.maxPerPage = IntOr(read("MaxPerPage", "200"), 200);
  settings.taskEngineIds = read("TeskEngineId", "");
  settings.taskAuto = IsOn(read("TeskAuto", "0"));
  settings.taskAutoEnd = IsOn(read("TeskAutoEnd", "0"));
  settings.taskStartTime = readTime("TeskStartTime");
  settings.taskEndTime = readTime("TeskEndTime");
  settings.taskDays = read("TeskAutoZone", "1,2,3,4,5,6,7,");
  settings.afterSearchActionIndex = DigitsToInt(read("AutoGJIndex", "0"));
  settings.searchTimeOut = DigitsToInt(read("SearchTimeOut", "30"));
  settings.pauseAfterRecords = DigitsToInt(read("SearchSLXZ", "100"));
  settings.pauseSeconds = DigitsToInt(read("SearchTopSecond", "20"));
  settings.afterSearchActionOn = IsOn(read("AutoGJTX", "1"));
  settings.pauseOn = IsOn(read("QYSLXZ", "0"));
  return settings;
}

}  // namespace qorvane::store
