#pragma once

// The checks a setting's new value passes before it is stored from the command line: the
// ranges of the settings dialog, the forms of the schedule keys and the proxy checks.

#include <string>
#include <string_view>

namespace qorvane::app {

struct CheckedSettingValue {
  std::string stored;  // the value as it is stored, when error is empty
  std::string error;   // why the value is refused
};

CheckedSettingValue CheckSettingValue(std::string_view key, std::string_view value);

}  // namespace qorvane::app
