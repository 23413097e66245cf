#pragma once

// Every setting name of table XTCS with the default its readers use.

#include <span>
#include <string_view>

namespace qorvane::store {

struct SettingKey {
  std::string_view name;
  std::string_view fallback;
};

inline constexpr SettingKey kSettingKeys[] = {
    {"MaxThread", "10"},
    {"MaxSearch", "5"},
    {"MaxPerPage", "200"},
    {"AutoSave", "2"},
    {"SearchTimeOut", "30"},
    {"QYSLXZ", "0"},
    {"SearchSLXZ", "100"},
    {"SearchTopSecond", "20"},
    {"Pory", "0"},
    {"PoryAddress", ""},
    {"PoryPort", ""},
    {"TeskAuto", "0"},
    {"TeskStartTime", "5:00:00"},
    {"TeskAutoEnd", "0"},
    {"TeskEndTime", "5:00:00"},
    {"TeskAutoZone", "1,2,3,4,5,6,7,"},
    {"TeskEngineId", ""},
    {"AutoGJTX", "1"},
    {"AutoGJIndex", "0"},
    {"AutoStart", "0"},
    {"lastKey", ""},
    {"ExportFormat", "<邮件地址>"},
    {"SoftVer", "3.4"},
    {"maxpagecs", ""},
    {"HitIndex", "0"},
    {"yhSMailType", "0"},
};

// The default of a known setting name, or nullptr for an unknown name.
inline const std::string_view* SettingDefault(std::string_view name) {
  for (const auto& key : kSettingKeys) {
    if (key.name == name) {
      return &key.fallback;
    }
  }
  return nullptr;
}

}  // namespace qorvane::store
