/*
 * Checks a new value for a setting named on the command line and returns either the normalised
 * text to store or a refusal message. The value is trimmed first. Then some names get their own
 * handling: the schema version and secret keys are refused, and AutoSave, the week days and the
 * engine ids have their own rules. The proxy fields are checked and then go on to the kind rules.
 * By kind, switches must be 0 or 1, numbers are range-checked and rewritten, times are
 * reformatted, and other values are stored as trimmed.
 */
#include "app/SettingValueRules.h"

#include "app/SettingsForm.h"
#include "app/WeekDays.h"
#include "base/Strings.h"
#include "store/EngineCatalogue.h"
#include "store/SettingKeys.h"

namespace qorvane::app {
namespace {

// Searches the table of known keys in order; an unknown name gives nullptr.
const store::SettingKey* FindKey(std::string_view name) {
  for (const store::SettingKey& key : store::kSettingKeys) {
    if (key.name == name) {
      return &key;
    }
  }
  return nullptr;
}

// An empty value together with the message.
CheckedSettingValue Refused(std::string error) {
  return {{}, std::move(error)};
}

// Every entry is one of the digits 1 to 7; stored in the dialog's form.
CheckedSettingValue WeekDays(std::string_view value) {
  WeekDayChoice days{};
  for (const std::string& entry : text::Split(value, ",")) {
    const std::string_view day = text::TrimControl(entry);
    // Empty entries from ",," or a trailing comma are skipped, so "1,,3" chooses days 1 and 3.
    if (day.empty()) {
      continue;
    }
    if (day.size() != 1 || day[0] < '1' || day[0] > '7') {
      return Refused("TeskAutoZone lists week days 1 (Monday) to 7 (Sunday) joined by commas");
    }
    // Digit '1' sets slot 0, and a repeated day sets the same slot again.
    days[static_cast<std::size_t>(day[0] - '1')] = true;
  }
  return {WeekDaysText(days), {}};
}

CheckedSettingValue EngineIds(std::string_view value) {
  for (const std::string& entry : text::Split(value, ",")) {
    const std::string_view id = text::TrimControl(entry);
    // Negative or non-numeric entries are refused; the stored list is rebuilt through ParseIdList
    // and JoinIdList.
    if (!id.empty() && (!text::ParseInteger(id) || *text::ParseInteger(id) < 0)) {
      return Refused("TeskEngineId lists engine ids joined by commas");
    }
  }
  return {store::JoinIdList(store::ParseIdList(value)), {}};
}

CheckedSettingValue Number(const store::SettingKey& key, std::string_view value,
                           std::optional<store::SettingRange> range) {
  const auto number = text::ParseInteger(value);
  if (!number || (range && (*number < range->min || *number > range->max))) {
    return Refused(
        std::string(key.name) + " is a whole number" +
        (range ? " from " + std::to_string(range->min) + " to " + std::to_string(range->max)
               : std::string()));
  }
  // The value is stored as the parsed number's decimal text rather than as typed.
  return {std::to_string(*number), {}};
}

}  // namespace

CheckedSettingValue CheckSettingValue(std::string_view name, std::string_view rawValue) {
  const store::SettingKey* key = FindKey(name);
  if (key == nullptr) {
    return Refused("no setting " + std::string(name));
  }
  const std::string_view value = text::TrimControl(rawValue);
  if (name == "SoftVer") {
    return Refused("SoftVer is the stores' schema version; the program keeps it");
  }
  if (key->kind == store::SettingKind::Secret) {
    // On a command line it would stay in the shell's history and the process list.
    return Refused(std::string(name) + " is set in the desktop program's mail account dialog");
  }
  if (name == "AutoSave") {
    // AutoSave is held to 0 to 7 here, whatever range its key carries.
    return Number(*key, value, store::SettingRange{0, 7});
  }
  if (name == "TeskAutoZone") {
    return WeekDays(value);
  }
  if (name == "TeskEngineId") {
    return EngineIds(value);
  }
  // An empty port is not checked here and goes on to the kind rules.
  if (name == "PoryPort" && !value.empty()) {
    if (auto problem = ProxyPortProblem(std::string(value))) {
      return Refused(*problem);
    }
  }
  if (name == "PoryAddress") {
    if (auto problem = ProxyAddressProblem(std::string(value))) {
      return Refused(*problem);
    }
  }
  switch (key->kind) {
    case store::SettingKind::Switch:
      if (value != "0" && value != "1") {
        return Refused(std::string(name) + " is 1 (on) or 0 (off)");
      }
      break;
    case store::SettingKind::Integer:
    case store::SettingKind::Digits:
      return Number(*key, value, key->range);
    case store::SettingKind::Time:
      if (const auto time = store::ParseTimeOfDay(value)) {
        return {store::FormatTimeOfDay(*time), {}};
      }
      return Refused(std::string(name) + " is a time of day such as 8:30");
    // Other kinds keep the trimmed text as given.
    default:
      break;
  }
  return {std::string(value), {}};
}

}  // namespace qorvane::app
