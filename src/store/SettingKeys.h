#pragma once

// Every setting name of table XTCS: its default, the range the settings dialog allows, how
// its text is read and, for the settings start-up keeps in memory, the member it fills.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "store/AppSettings.h"
#include "store/Settings.h"

namespace qorvane::store {

enum class SettingKind {
  Text,     // the trimmed text as stored
  Secret,   // text that is never shown or logged
  Switch,   // on exactly when the text is "1"
  Integer,  // a decimal integer; any other text gives the default
  Digits,   // DigitsToInt: only the digits count; none gives 1
  Time,     // a time of day; any other text gives the default
  Decimal,  // a number such as "3.4", read the same way in every locale
};

struct SettingRange {
  int min = 0;
  int max = 0;
};

using SettingMember = std::variant<std::monostate, std::string AppSettings::*, bool AppSettings::*,
                                   int AppSettings::*, TimeOfDay AppSettings::*>;

// Keys whose default the reading window works out itself (tipleft depends on the screen).
inline constexpr std::optional<std::string_view> kNoFixedDefault = std::nullopt;

// A stored number outside the key's range reads as the nearest end of it, so a hand-edited
// store cannot ask for ten thousand threads; the nearest end rather than the default, as it
// is closer to what was asked for. A key without a row reads as its default unclamped:
// SearchTimeOut's default lies above what the dialog offers.
struct SettingKey {
  std::string_view name;
  SettingKind kind = SettingKind::Text;
  std::optional<std::string_view> fallback;
  std::optional<SettingRange> range;
  SettingMember member;  // monostate: read by the window that owns the key
};

inline constexpr SettingKey kSettingKeys[] = {
    {"MaxThread", SettingKind::Integer, "10", SettingRange{1, 32}, &AppSettings::maxThread},
    {"MaxSearch", SettingKind::Integer, "5", SettingRange{1, 5}, &AppSettings::maxSearch},
    {"MaxPerPage", SettingKind::Integer, "200", SettingRange{10, 10000}, &AppSettings::maxPerPage},
    // An item index 0–7 that is not clamped: an index outside the list saves never.
    {"AutoSave", SettingKind::Integer, "2", std::nullopt, &AppSettings::autoSaveIndex},
    {"SearchTimeOut", SettingKind::Digits, "30", SettingRange{1, 20}, &AppSettings::searchTimeOut},
    {"QYSLXZ", SettingKind::Switch, "0", std::nullopt, &AppSettings::pauseOn},
    {"SearchSLXZ", SettingKind::Digits, "100", SettingRange{10, 100000},
     &AppSettings::pauseAfterRecords},
    {"SearchTopSecond", SettingKind::Digits, "20", SettingRange{1, 32}, &AppSettings::pauseSeconds},
    {"Pory", SettingKind::Switch, "0", std::nullopt, &AppSettings::proxyOn},
    {"PoryAddress", SettingKind::Text, "", std::nullopt, &AppSettings::proxyAddress},
    {"PoryPort", SettingKind::Text, "", std::nullopt, &AppSettings::proxyPort},
    {"TeskAuto", SettingKind::Switch, "0", std::nullopt, &AppSettings::taskAuto},
    {"TeskStartTime", SettingKind::Time, "5:00:00", std::nullopt, &AppSettings::taskStartTime},
    {"TeskAutoEnd", SettingKind::Switch, "0", std::nullopt, &AppSettings::taskAutoEnd},
    {"TeskEndTime", SettingKind::Time, "5:00:00", std::nullopt, &AppSettings::taskEndTime},
    {"TeskAutoZone", SettingKind::Text, "1,2,3,4,5,6,7,", std::nullopt, &AppSettings::taskDays},
    {"TeskEngineId", SettingKind::Text, "", std::nullopt, &AppSettings::taskEngineIds},
    {"AutoGJTX", SettingKind::Switch, "1", std::nullopt, &AppSettings::afterSearchActionOn},
    {"AutoGJIndex", SettingKind::Digits, "0", SettingRange{0, 4},
     &AppSettings::afterSearchActionIndex},
    // Politeness to each host of a search: at most this many requests at a time, and at
    // least this many milliseconds between the starts of two (the delay the search adapts
    // to the host's answers never goes below it).
    {"HostMaxConnections", SettingKind::Integer, "8", SettingRange{1, 32},
     &AppSettings::hostConnections},
    {"HostPauseMs", SettingKind::Integer, "0", SettingRange{0, 60000}, &AppSettings::hostPauseMs},
    // Read by the settings dialog when it opens.
    {"AutoStart", SettingKind::Switch, "0", {}, {}},
    {"lastKey", SettingKind::Text, "", std::nullopt, &AppSettings::lastKey},
    {"ExportFormat", SettingKind::Text, "<邮件地址>", std::nullopt, &AppSettings::exportFormat},
    {"SoftVer", SettingKind::Decimal, "3.4", {}, {}},
    // Page-count expressions that come with the store; read by the engine editor.
    {"maxpagecs", SettingKind::Text, "", {}, {}},
    // The search tip strip: its position and label colour.
    {"tipleft", SettingKind::Integer, kNoFixedDefault, {}, {}},
    {"tipTop", SettingKind::Integer, "10", {}, {}},
    {"fontcolor", SettingKind::Text, kNoFixedDefault, {}, {}},
    // The hints window; it counts a HitIndex that is no number as -1, and nothing reads
    // ShowHint back.
    {"HitIndex", SettingKind::Integer, "0", {}, {}},
    {"ShowHint", SettingKind::Switch, kNoFixedDefault, {}, {}},
    // The user's own mail account; there is no built-in one.
    {"yhSMailType", SettingKind::Text, "0", {}, {}},
    {"yhSMailHost", SettingKind::Text, "", {}, {}},
    {"yhSMailUser", SettingKind::Text, "", {}, {}},
    // Kept protected, never in clear (mail/PasswordVault).
    {"yhSMailPass", SettingKind::Secret, "", {}, {}},
    // Most providers refuse plain port 25 today: 465 takes TLS, 587 STARTTLS.
    {"yhSMailPort", SettingKind::Integer, "25", SettingRange{1, 65535}, {}},
    // "none", "starttls" or "tls"; login and password never go over a plain connection
    // unless the user chose "none".
    {"yhSMailSecurity", SettingKind::Text, "starttls", {}, {}},
    // The mail merge: seconds between two mails, and the most mails in any hour, so a
    // provider does not take the account for a spammer's.
    {"MailMergePause", SettingKind::Integer, "30", SettingRange{0, 3600}, {}},
    {"MailMergeHourLimit", SettingKind::Integer, "60", SettingRange{1, 10000}, {}},
};

// The row of a setting name; a name missing from the table does not compile.
consteval const SettingKey& KnownSetting(std::string_view name) {
  for (const SettingKey& key : kSettingKeys) {
    if (key.name == name) {
      return key;
    }
  }
  throw "not a setting of the table";
}

}  // namespace qorvane::store
