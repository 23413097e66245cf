/*
 * Tests the settings kept as name and value rows in the company store's XTCS table, and how they
 * load into the typed members of AppSettings. The row readers and writers are checked first, then
 * the text conversions that turn stored values into ints, switches, times and decimals.
 * LoadAppSettings is then checked for defaults, fallbacks and clamping by writing rows and
 * reloading after each one. The last tests check that kSettingKeys has unique names and that its
 * fixed defaults parse under their own kind.
 */
#include <gtest/gtest.h>

#include <set>
#include <variant>

#include "store/AppSettings.h"
#include "store/SettingKeys.h"
#include "store/Settings.h"
#include "support/CommaDecimalLocale.h"
#include "support/StoreFixture.h"

namespace qorvane::store {
namespace {

// The tests expect XTCS to start with no rows, as AnEmptyTableGivesEveryDefault checks.
class SettingsStore : public ::testing::Test {
 protected:
  test::StoreFixture fixture_{false};
  Stores& stores() { return fixture_.Stores(); }
};

TEST_F(SettingsStore, ReadGivesTheDefaultOrTheTrimmedValue) {
  EXPECT_EQ(ReadSetting(stores(), "MaxThread", "10"), "10");
  // The row is written directly rather than through WriteSetting, so the surrounding spaces, tab,
  // CR and LF reach the table and the read must trim them.
  stores().Exec(StoreId::Company, "insert into XTCS(CSMC, ZFCS) values('x', ?)",
                {std::string("  abc\t\r\n ")});
  EXPECT_EQ(ReadSetting(stores(), "x", "default"), "abc");
}

TEST_F(SettingsStore, WriteBindsTheValueAndKeepsOneRowPerName) {
  // The value has quotes, a semicolon and a comment marker. Stored as a bound value, it comes back
  // unchanged and the table survives.
  const std::string quoted = "it's 'quoted'; drop table XTCS; --";
  WriteSetting(stores(), "lastKey", "first");
  WriteSetting(stores(), "lastKey", quoted);
  EXPECT_EQ(ReadSetting(stores(), "lastKey", ""), quoted);
  // Two writes under one name leave a single row, so the second write replaced the first.
  const auto count = stores().OpenCompanyQuery("select count(*) from XTCS where CSMC='lastKey'");
  EXPECT_EQ(count.Int(0), 1);
}

TEST_F(SettingsStore, AFailingReadGivesEmptyTextAndAFailingWriteIsSilent) {
  stores().ExecSQL(StoreId::Company, "drop table XTCS");
  // With no table, the read gives empty text rather than the given default.
  EXPECT_EQ(ReadSetting(stores(), "MaxThread", "10"), "");
  WriteSetting(stores(), "MaxThread", "3");
  // The in-memory reader then falls back to the key's default.
  EXPECT_EQ(LoadAppSettings(stores()).maxThread, 10);
}

TEST(SettingConversions, DigitsToIntKeepsOnlyDigits) {
  // DigitsToInt drops every non-digit, so '3.5' gives 35 and '-5' gives 5. Text with no digits, or
  // with digits too large for an int, gives 1.
  const std::pair<const char*, int> cases[] = {
      {"3.5", 35},
      {"-5", 5},
      {"abc", 1},
      {"", 1},
      {"0", 0},
      {" 4 2 ", 42},
      {"99999999999999999999", 1},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(DigitsToInt(input), expected) << input;
  }
}

TEST(SettingConversions, IntOrSwitchAndTime) {
  // IntOr trims and takes an optional sign but needs a whole integer, so '1.5' and '' both give
  // the fallback.
  EXPECT_EQ(IntOr(" 12 ", 5), 12);
  EXPECT_EQ(IntOr("-3", 5), -3);
  EXPECT_EQ(IntOr("1.5", 5), 5);
  EXPECT_EQ(IntOr("", 5), 5);
  // IsOn accepts only the exact text '1'; even a leading space reads as off.
  EXPECT_TRUE(IsOn("1"));
  EXPECT_FALSE(IsOn(" 1"));
  EXPECT_FALSE(IsOn(""));
  // Times take an hour up to 23, minutes and optional seconds, and are held as seconds since
  // midnight. FormatTimeOfDay leaves the hour unpadded and pads minutes and seconds to two digits.
  EXPECT_EQ(ParseTimeOfDay("5:00:00"), TimeOfDay{5 * 3600});
  EXPECT_EQ(ParseTimeOfDay("23:59"), TimeOfDay{23 * 3600 + 59 * 60});
  EXPECT_EQ(ParseTimeOfDay("24:00:00"), std::nullopt);
  EXPECT_EQ(ParseTimeOfDay("noon"), std::nullopt);
  EXPECT_EQ(FormatTimeOfDay(TimeOfDay{7 * 3600 + 5 * 60 + 9}), "7:05:09");
}

TEST(SettingConversions, DecimalsIgnoreTheNumericLocale) {
  const test::CommaDecimalLocale locale;
  if (!locale.Active()) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  // The decimal point is always '.', whatever the locale: '3,5' fails, and so does any trailing
  // text, as in '3.5x'.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"3.4", 3.4},           {"3.6", 3.6},          {"3", 3.0},
      {"3,5", std::nullopt},  {"abc", std::nullopt}, {"", std::nullopt},
      {"3.5x", std::nullopt},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(ParseDecimal(input), expected) << input;
  }
}

TEST(AutoSaveCount, MapsTheItemIndex) {
  // Indexes 0 to 7 pick a count from a fixed list in which index 0 gives 0. Any index outside the
  // list also gives 0.
  const std::pair<int, int> cases[] = {{0, 0},   {1, 100},  {2, 200},  {3, 300}, {4, 500},
                                       {5, 800}, {6, 1000}, {7, 2000}, {8, 0},   {-1, 0}};
  for (const auto& [index, count] : cases) {
    EXPECT_EQ(AutoSaveCountOfIndex(index), count) << index;
  }
}

TEST_F(SettingsStore, AnEmptyTableGivesEveryDefault) {
  // With no rows, every member holds its key's default; taskDays lists all seven days, each
  // followed by a comma.
  const AppSettings settings = LoadAppSettings(stores());
  EXPECT_EQ(settings.maxThread, 10);
  EXPECT_EQ(settings.maxSearch, 5);
  EXPECT_EQ(settings.maxPerPage, 200);
  EXPECT_EQ(settings.autoSaveCount, 200);
  EXPECT_FALSE(settings.proxyOn);
  EXPECT_FALSE(settings.taskAuto);
  EXPECT_EQ(settings.taskStartTime, TimeOfDay{5 * 3600});
  EXPECT_EQ(settings.taskEndTime, TimeOfDay{5 * 3600});
  EXPECT_EQ(settings.taskDays, "1,2,3,4,5,6,7,");
  EXPECT_EQ(settings.searchTimeOut, 30);
  EXPECT_EQ(settings.pauseAfterRecords, 100);
  EXPECT_EQ(settings.pauseSeconds, 20);
  EXPECT_TRUE(settings.afterSearchActionOn);
  EXPECT_FALSE(settings.pauseOn);
  EXPECT_EQ(settings.exportFormat, "<邮件地址>");
  EXPECT_EQ(settings.hostConnections, 8);
  EXPECT_EQ(settings.hostPauseMs, 0);
}

// A stored text and the number it loads as.
struct StoredNumberCase {
  const char* key;
  const char* value;
  // This points to the AppSettings int member that the key loads into, so one table can cover many
  // members.
  int AppSettings::*field;
  int expected;
};

TEST_F(SettingsStore, StoredValuesAndTheirFallbacks) {
  // AutoSave holds an index into the auto-save list: 9 is past the list and gives 0, 7 gives 2000,
  // and 'x' gives the default 200. SearchTimeOut and SearchSLXZ load the way DigitsToInt reads:
  // 'abc' gives 1, where MaxThread's 'abc' gives its default 10, and '1,000' gives 1000.
  const StoredNumberCase cases[] = {
      {"AutoSave", "9", &AppSettings::autoSaveCount, 0},
      {"AutoSave", "x", &AppSettings::autoSaveCount, 200},
      {"AutoSave", "7", &AppSettings::autoSaveCount, 2000},
      {"MaxThread", "abc", &AppSettings::maxThread, 10},
      {"MaxSearch", "3", &AppSettings::maxSearch, 3},
      {"SearchTimeOut", "abc", &AppSettings::searchTimeOut, 1},
      {"SearchSLXZ", "1,000", &AppSettings::pauseAfterRecords, 1000},
  };
  for (const StoredNumberCase& c : cases) {
    // Rows stay between cases, but each case rewrites its own key before reloading, so rows left
    // for other keys do not touch the checked member.
    WriteSetting(stores(), c.key, c.value);
    EXPECT_EQ(LoadAppSettings(stores()).*(c.field), c.expected) << c.key << "=" << c.value;
  }
  // An hour of 25 does not parse, so the start time keeps its 5:00:00 default. The other two rows
  // show a switch and a text value read back.
  WriteSetting(stores(), "TeskStartTime", "25:99");
  WriteSetting(stores(), "Pory", "1");
  WriteSetting(stores(), "lastKey", "机械");
  const AppSettings settings = LoadAppSettings(stores());
  EXPECT_EQ(settings.taskStartTime, TimeOfDay{5 * 3600});
  EXPECT_TRUE(settings.proxyOn);
  EXPECT_EQ(settings.lastKey, "机械");
}

TEST_F(SettingsStore, StoredNumbersOutsideTheirRangeAreClamped) {
  // Each number is clamped into its key's range after conversion, so MaxThread 10000 becomes 32
  // and -5 becomes 1. Keys read as digits lose the sign first: SearchTopSecond '-40' becomes 40,
  // then 32, and AutoGJIndex '-3' becomes 3. An empty SearchTopSecond gives 1, the digits result
  // for text with no digits.
  const StoredNumberCase cases[] = {
      {"MaxThread", "10000", &AppSettings::maxThread, 32},
      {"MaxThread", "0", &AppSettings::maxThread, 1},
      {"MaxThread", "-5", &AppSettings::maxThread, 1},
      {"MaxThread", "32", &AppSettings::maxThread, 32},
      {"MaxThread", "99999999999", &AppSettings::maxThread, 10},  // no int: the default
      {"MaxSearch", "9", &AppSettings::maxSearch, 5},
      {"MaxSearch", "0", &AppSettings::maxSearch, 1},
      {"MaxPerPage", "5", &AppSettings::maxPerPage, 10},
      {"MaxPerPage", "99999", &AppSettings::maxPerPage, 10000},
      {"SearchTimeOut", "30", &AppSettings::searchTimeOut, 20},
      {"SearchTimeOut", "0", &AppSettings::searchTimeOut, 1},
      {"SearchSLXZ", "5", &AppSettings::pauseAfterRecords, 10},
      {"SearchSLXZ", "1,000,000", &AppSettings::pauseAfterRecords, 100000},
      {"SearchTopSecond", "-40", &AppSettings::pauseSeconds, 32},
      {"SearchTopSecond", "", &AppSettings::pauseSeconds, 1},
      {"AutoGJIndex", "7", &AppSettings::afterSearchActionIndex, 4},
      {"AutoGJIndex", "-3", &AppSettings::afterSearchActionIndex, 3},
      {"HostMaxConnections", "0", &AppSettings::hostConnections, 1},
      {"HostMaxConnections", "33", &AppSettings::hostConnections, 32},
      {"HostMaxConnections", "many", &AppSettings::hostConnections, 8},
      {"HostPauseMs", "-1", &AppSettings::hostPauseMs, 0},
      {"HostPauseMs", "60001", &AppSettings::hostPauseMs, 60000},
      {"HostPauseMs", "250", &AppSettings::hostPauseMs, 250},
      // The automatic-save index is not clamped: past the list it means never.
      {"AutoSave", "8", &AppSettings::autoSaveCount, 0},
      {"AutoSave", "-1", &AppSettings::autoSaveCount, 0},
  };
  for (const StoredNumberCase& c : cases) {
    WriteSetting(stores(), c.key, c.value);
    EXPECT_EQ(LoadAppSettings(stores()).*(c.field), c.expected) << c.key << "=" << c.value;
  }
}

TEST(SettingTable, NamesAreUniqueAndEveryFixedDefaultReadsUnderItsKind) {
  std::set<std::string_view> names;
  // The set catches any name listed twice.
  for (const SettingKey& key : kSettingKeys) {
    EXPECT_TRUE(names.insert(key.name).second) << key.name << " twice";
    // Keys with no fixed default skip the kind checks.
    if (!key.fallback) {
      continue;
    }
    const std::string_view fallback = *key.fallback;
    switch (key.kind) {
      case SettingKind::Switch:
        EXPECT_TRUE(fallback == "0" || fallback == "1") << key.name;
        break;
      case SettingKind::Integer:
      case SettingKind::Digits:
        // Two different fallbacks give the same result only when the text is itself an integer:
        // '10' gives 10 both times, while 'x' would give -1 and then -2.
        EXPECT_EQ(IntOr(fallback, -1), IntOr(fallback, -2)) << key.name;
        break;
      case SettingKind::Time:
        EXPECT_TRUE(ParseTimeOfDay(fallback)) << key.name;
        break;
      case SettingKind::Decimal:
        EXPECT_TRUE(ParseDecimal(fallback)) << key.name;
        break;
      case SettingKind::Text:
      case SettingKind::Secret:
        break;
    }
  }
  // Each name here must appear in kSettingKeys; only the names are checked, not their kinds or
  // defaults.
  for (const char* name : {"MaxThread",     "MaxSearch",
                           "MaxPerPage",    "AutoSave",
                           "SearchTimeOut", "QYSLXZ",
                           "SearchSLXZ",    "SearchTopSecond",
                           "Pory",          "PoryAddress",
                           "PoryPort",      "TeskAuto",
                           "TeskStartTime", "TeskAutoEnd",
                           "TeskEndTime",   "TeskAutoZone",
                           "TeskEngineId",  "AutoGJTX",
                           "AutoGJIndex",   "AutoStart",
                           "lastKey",       "ExportFormat",
                           "SoftVer",       "maxpagecs",
                           "tipleft",       "tipTop",
                           "fontcolor",     "HitIndex",
                           "ShowHint",      "yhSMailType",
                           "yhSMailHost",   "yhSMailUser",
                           "yhSMailPass",   "HostMaxConnections",
                           "HostPauseMs"}) {
    EXPECT_TRUE(names.contains(name)) << name << " missing";
  }
}

// A value other than the default, for each key start-up keeps in memory, changes its own
// member and no other key's row undoes it.
TEST_F(SettingsStore, EveryKeyInMemoryFillsItsOwnMember) {
  // Loaded once from an empty table, so each key's changed value is compared with its default.
  const AppSettings defaults = LoadAppSettings(stores());
  for (const SettingKey& key : kSettingKeys) {
    const std::string fallback(key.fallback.value_or(""));
    std::visit(
        [&](auto member) {
          using Member = decltype(member);
          // Keys with no member in AppSettings hold monostate and are skipped.
          if constexpr (!std::is_same_v<Member, std::monostate>) {
            // This valid time, different from the 5:00:00 default, is used for members that are
            // not text, switch or int.
            std::string other = "7:15:00";
            if constexpr (std::is_same_v<Member, std::string AppSettings::*>) {
              other = fallback + "x";
            } else if constexpr (std::is_same_v<Member, bool AppSettings::*>) {
              other = fallback == "1" ? "0" : "1";
            } else if constexpr (std::is_same_v<Member, int AppSettings::*>) {
              // Ints take a value the range cannot clamp back to the default: the minimum unless
              // it equals the default, otherwise the maximum, or the default plus one when there
              // is no range. MaxThread, with default 10 and range 1 to 32, gets 1.
              const int usual = IntOr(fallback, 0);
              int value = usual + 1;
              if (key.range) {
                value = key.range->min != usual ? key.range->min : key.range->max;
              }
              other = std::to_string(value);
            }
            WriteSetting(stores(), key.name, other);
            EXPECT_NE(LoadAppSettings(stores()).*member, defaults.*member) << key.name;
            // The table is emptied after each key, so the next key starts from all defaults.
            stores().ExecSQL(StoreId::Company, "delete from XTCS");
          }
        },
        key.member);
  }
}

}  // namespace
}  // namespace qorvane::store
