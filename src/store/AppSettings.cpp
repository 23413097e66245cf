/*
 * Fills AppSettings by walking kSettingKeys once; each key names a setting, its kind and fallback,
 * and may hold a member pointer, and keys with no member are skipped. std::visit picks the
 * conversion from the type of the member pointer: text as stored, a switch, a possibly clamped
 * integer, or a time of day. The auto-save count is derived after the loop, from the index the
 * loop has set.
 */
#include "store/AppSettings.h"

#include <algorithm>
#include <array>

#include "store/SettingKeys.h"

namespace qorvane::store {
namespace {

// Merges the lambdas into one visitor with an overloaded call operator, one overload per
// alternative of the member variant.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Each kind fills a member of one type; a row that breaks this does not compile.
constexpr bool MemberFitsKind(const SettingKey& key) {
  switch (key.kind) {
    case SettingKind::Text:
    case SettingKind::Secret:
      return std::holds_alternative<std::monostate>(key.member) ||
             std::holds_alternative<std::string AppSettings::*>(key.member);
    case SettingKind::Switch:
      return std::holds_alternative<std::monostate>(key.member) ||
             std::holds_alternative<bool AppSettings::*>(key.member);
    case SettingKind::Integer:
    case SettingKind::Digits:
      return std::holds_alternative<std::monostate>(key.member) ||
             std::holds_alternative<int AppSettings::*>(key.member);
    case SettingKind::Time:
      return std::holds_alternative<std::monostate>(key.member) ||
             std::holds_alternative<TimeOfDay AppSettings::*>(key.member);
    case SettingKind::Decimal:
      return std::holds_alternative<std::monostate>(key.member);
  }
  return false;
}
// Checked at compile time for every key in the table.
static_assert(std::ranges::all_of(kSettingKeys, MemberFitsKind));

int ReadNumber(const Stores& stores, const SettingKey& key) {
  const std::string fallback(key.fallback.value_or(""));
  const std::optional<std::string> stored = ReadStoredSetting(stores, key.name);
  const std::string& text = stored.value_or(fallback);
  // Digits keys go through DigitsToInt; others go through IntOr, falling back to the fallback text
  // read as a number, then 0. Stored "abc" with fallback "30" gives 30.
  const int value =
      key.kind == SettingKind::Digits ? DigitsToInt(text) : IntOr(text, IntOr(fallback, 0));
  // Only stored values are clamped, and only for keys with a range; a value from the fallback is
  // returned as it is.
  if (!stored || !key.range) {
    return value;
  }
  // With a range of 1 to 60, a stored 90 gives 60.
  return std::clamp(value, key.range->min, key.range->max);
}

TimeOfDay ReadTime(const Stores& stores, const SettingKey& key) {
  const std::string_view fallback = key.fallback.value_or("");
  // Stored text that does not parse falls back to the parsed fallback, then to a default
  // TimeOfDay.
  return ParseTimeOfDay(ReadSetting(stores, key.name, fallback))
      .value_or(ParseTimeOfDay(fallback).value_or(TimeOfDay{}));
}

}  // namespace

int AutoSaveCountOfIndex(int index) {
  static constexpr std::array<int, 8> kCounts{0, 100, 200, 300, 500, 800, 1000, 2000};
  // Index 4 gives 500; a negative index or one past 7 gives 0.
  return index >= 0 && index < static_cast<int>(kCounts.size()) ? kCounts[index] : 0;
}

AppSettings LoadAppSettings(const Stores& stores) {
  AppSettings settings;
  for (const SettingKey& key : kSettingKeys) {
    const auto text = [&] { return ReadSetting(stores, key.name, key.fallback.value_or("")); };
    std::visit(
        Overloaded{
            [](std::monostate) {},
            [&](std::string AppSettings::*member) { settings.*member = text(); },
            [&](bool AppSettings::*member) { settings.*member = IsOn(text()); },
            [&](int AppSettings::*member) { settings.*member = ReadNumber(stores, key); },
            [&](TimeOfDay AppSettings::*member) { settings.*member = ReadTime(stores, key); },
        },
        key.member);
  }
  // This must follow the loop, which sets autoSaveIndex.
  settings.autoSaveCount = AutoSaveCountOfIndex(settings.autoSaveIndex);
  return settings;
}

}  // namespace qorvane::store
