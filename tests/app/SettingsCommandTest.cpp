// qorvane-cli settings get|set, and the argument checks of search --after and schedule run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/AutostartEntry.h"
#include "app/CliRun.h"
#include "app/SettingValueRules.h"
#include "store/Settings.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

using test::CliRun;
using test::RunCli;

// Each case goes through CheckSettingValue on its own. An accepted case must give no error and
// exactly the stored form. A refused case only needs its error to contain the fragment, so the
// rest of the message may change. The accepted rows show the normalising: " 20 " is trimmed to
// "20", and "8:30" gains seconds as "8:30:00". TeskAutoZone "5,1" is sorted and wrapped in commas
// as ",1,5,". TeskEngineId "3, 4,,7" loses its blanks and empty items to become "3,4,7".
TEST(SettingValueRules, RangesFormsAndProxyChecksHold) {
  struct Case {
    const char* key;
    const char* value;
    const char* stored;  // nullptr: refused
    // Checked only when stored is nullptr; accepted rows leave it empty.
    const char* errorPart;
  };
  const Case cases[] = {
      {"MaxThread", "32", "32", ""},
      {"MaxThread", "10000", nullptr, "from 1 to 32"},
      {"MaxThread", "0", nullptr, "from 1 to 32"},
      {"MaxPerPage", "ten", nullptr, "from 10 to 10000"},
      {"SearchTimeOut", " 20 ", "20", ""},
      {"AutoSave", "8", nullptr, "from 0 to 7"},
      {"AutoGJIndex", "4", "4", ""},
      {"AutoGJIndex", "5", nullptr, "from 0 to 4"},
      {"HostMaxConnections", "32", "32", ""},
      {"HostMaxConnections", "0", nullptr, "from 1 to 32"},
      {"HostPauseMs", "60000", "60000", ""},
      {"HostPauseMs", "60001", nullptr, "from 0 to 60000"},
      {"TeskAuto", "yes", nullptr, "1 (on) or 0 (off)"},
      {"TeskStartTime", "8:30", "8:30:00", ""},
      {"TeskStartTime", "25:00", nullptr, "time of day"},
      {"TeskAutoZone", "5,1", ",1,5,", ""},
      {"TeskAutoZone", "", "", ""},
      {"TeskAutoZone", "1,8", nullptr, "1 (Monday) to 7 (Sunday)"},
      {"TeskEngineId", "3, 4,,7", "3,4,7", ""},
      {"TeskEngineId", "3;4", nullptr, "engine ids"},
      {"PoryPort", "0", nullptr, "1到65535"},
      {"PoryPort", "", "", ""},
      {"PoryAddress", "a b", nullptr, "空格"},
      {"yhSMailPass", "secret", nullptr, "mail account dialog"},
      {"SoftVer", "9.9", nullptr, "schema version"},
      {"NoSuchKey", "1", nullptr, "no setting"},
      {"ExportFormat", "<邮件地址>;<公司名称>", "<邮件地址>;<公司名称>", ""},
  };
  for (const Case& c : cases) {
    // Bounds are inclusive at both ends: MaxThread 32 and HostPauseMs 60000 pass, while 0, 10000
    // and 60001 fail.
    const CheckedSettingValue checked = CheckSettingValue(c.key, c.value);
    if (c.stored != nullptr) {
      EXPECT_EQ(checked.error, "") << c.key << "=" << c.value;
      EXPECT_EQ(checked.stored, c.stored) << c.key << "=" << c.value;
    } else {
      // An empty TeskAutoZone or PoryPort is accepted as empty rather than refused by its range.
      EXPECT_NE(checked.error.find(c.errorPart), std::string::npos)
          << c.key << "=" << c.value << ": " << checked.error;
    }
  }
}

// Each test gets its own StoreFixture, so values set in one test never reach another.
class SettingsCommand : public ::testing::Test {
 protected:
  test::StoreFixture fixture_;
};

TEST_F(SettingsCommand, SetStoresACheckedValueAndGetReadsItBack) {
  EXPECT_EQ(RunCli(fixture_, {"settings", "set", "MaxThread", "12"}).status, 0);
  const CliRun one = RunCli(fixture_, {"settings", "get", "MaxThread"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out, "12\n");

  // A refused set exits with 1 and must leave the earlier "12" in the store untouched.
  const CliRun refused = RunCli(fixture_, {"settings", "set", "MaxThread", "10000"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("from 1 to 32"), std::string::npos) << refused.err;
  EXPECT_EQ(store::ReadSetting(fixture_.Stores(), "MaxThread", ""), "12");

  // With no key, get lists every setting as "key<TAB>value" lines, including TeskAutoZone.
  const CliRun all = RunCli(fixture_, {"settings", "get"});
  EXPECT_NE(all.out.find("MaxThread\t12\n"), std::string::npos) << all.out;
  EXPECT_NE(all.out.find("TeskAutoZone\t"), std::string::npos) << all.out;
  // Written straight into the store, because a set through the command is refused for this key.
  // get then prints only "(set)", never the stored value.
  store::WriteSetting(fixture_.Stores(), "yhSMailPass", "in the clear");
  const CliRun secret = RunCli(fixture_, {"settings", "get", "yhSMailPass"});
  EXPECT_EQ(secret.out, "(set)\n");
  // An unknown key is a failure with status 1, while a missing value is a usage error with status
  // 2.
  EXPECT_EQ(RunCli(fixture_, {"settings", "get", "Nothing"}).status, 1);
  EXPECT_EQ(RunCli(fixture_, {"settings", "set", "MaxThread"}).status, 2);
}

TEST_F(SettingsCommand, AutoStartWritesAndRemovesTheEntry) {
  // XDG_CONFIG_HOME points at a temporary folder, so the autostart entry lands there and not in
  // the user's real configuration.
  test::TempDir config;
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string oldValue = old != nullptr ? old : "";
  setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  // Computed from the "autostart" folder under the temporary path, which is where AutostartFolder
  // resolves while XDG_CONFIG_HOME is absolute.
  const std::string entry = AutostartEntryPath(config.File("autostart"));
  EXPECT_EQ(RunCli(fixture_, {"settings", "set", "AutoStart", "1"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(entry));
  EXPECT_EQ(RunCli(fixture_, {"settings", "set", "AutoStart", "0"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(entry));
  // Puts the variable back as it was, or unsets it if it was absent, so later tests see the
  // original environment.
  old != nullptr ? setenv("XDG_CONFIG_HOME", oldValue.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

TEST_F(SettingsCommand, UnknownAfterSearchActionsAndScheduleArgumentsAreRefused) {
  // An unknown --after action is a usage error with status 2, and the message names the accepted
  // actions, monitor-off among them.
  const CliRun search = RunCli(fixture_, {"search", "--engines", "1", "--after", "poweroff"});
  EXPECT_EQ(search.status, 2);
  EXPECT_NE(search.err.find("monitor-off"), std::string::npos) << search.err;
  // schedule with no subcommand and schedule run with an unknown --after action are both usage
  // errors.
  EXPECT_EQ(RunCli(fixture_, {"schedule"}).status, 2);
  EXPECT_EQ(RunCli(fixture_, {"schedule", "run", "--after", "nap"}).status, 2);
}

}  // namespace
}  // namespace qorvane::app
