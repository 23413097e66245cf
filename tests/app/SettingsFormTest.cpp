/*
 * Tests the settings dialog's model without a window. CheckSettingsForm reports the first failing
 * field together with its message. FormOfSettings fills a form from the loaded AppSettings and the
 * store. SaveSettingsForm writes each key to both the store and the in-memory AppSettings, resets
 * the SearchSchedule, and creates or removes the autostart desktop entry. AutostartFolder picks
 * its folder from XDG_CONFIG_HOME or HOME. Each fixture has fresh stores and its own temporary
 * configuration folder, which SaveSettingsForm receives together with a program path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AutostartEntry.h"
#include "app/SearchSchedule.h"
#include "app/SettingsForm.h"
#include "store/AppSettings.h"
#include "store/Settings.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

// Reads the whole file into a string so the desktop entry can be searched for substrings.
std::string FileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class SettingsFormTest : public ::testing::Test {
 protected:
  // The default "-" tells a key that was never written apart from one stored as empty, such as
  // TeskAutoZone "".
  std::string Stored(const char* key) { return store::ReadSetting(stores_.Stores(), key, "-"); }

  test::StoreFixture stores_;
  test::TempDir config_;
};

// Every case starts from a default SettingsForm, which must pass, and changes only what it names.
// The order of the checks matters. With both threads and page size at zero, only MaxThread is
// reported. A blank address is reported before a missing port. The port's range is checked before
// the address's characters.
TEST_F(SettingsFormTest, TheChecksComeInTheirOrderWithTheirMessages) {
  struct Case {
    const char* what;
    std::function<void(SettingsForm&)> change;
    std::optional<SettingsField> field;
    const char* message;
  };
  const Case cases[] = {
      {"fine as shown", [](SettingsForm&) {}, std::nullopt, ""},
      {"no threads, and no page size",
       [](SettingsForm& f) {
         f.maxThread = 0;
         f.maxPerPage = 0;
       },
       SettingsField::MaxThread, "搜索时的最大线程数必须大于0"},
      {"no page size", [](SettingsForm& f) { f.maxPerPage = 0; }, SettingsField::MaxPerPage,
       "搜索结果分页必须大于0"},
      {"proxy on, address of blanks",
       [](SettingsForm& f) {
         f.proxyOn = true;
         f.proxyAddress = "   ";
       },
       SettingsField::ProxyAddress, "代理服务器地址不能为空"},
      {"proxy on, no port",
       [](SettingsForm& f) {
         f.proxyOn = true;
         f.proxyAddress = "proxy.example";
         f.proxyPort = " ";
       },
       SettingsField::ProxyPort, "代理服务器端口不能为空"},
      {"port out of range",
       [](SettingsForm& f) {
         f.proxyOn = true;
         f.proxyAddress = "proxy.example";
         f.proxyPort = "65536";
       },
       SettingsField::ProxyPort, "代理服务器端口必须是1到65535之间的数字"},
      {"port with a sign", [](SettingsForm& f) { f.proxyPort = "+80"; }, SettingsField::ProxyPort,
       "代理服务器端口必须是1到65535之间的数字"},
      {"address with a blank inside, proxy off",
       [](SettingsForm& f) { f.proxyAddress = "proxy .example"; }, SettingsField::ProxyAddress,
       "代理服务器地址不能含有空格或控制字符"},
      {"address with a line break",
       [](SettingsForm& f) {
         f.proxyOn = true;
         f.proxyAddress = "proxy\r\nHost: x";
         f.proxyPort = "8080";
       },
       SettingsField::ProxyAddress, "代理服务器地址不能含有空格或控制字符"},
      {"a sound proxy",
       [](SettingsForm& f) {
         f.proxyOn = true;
         f.proxyAddress = " 127.0.0.1 ";
         f.proxyPort = "65535";
       },
       std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SettingsForm form;
    c.change(form);
    const std::optional<SettingsProblem> problem = CheckSettingsForm(form);
    // ASSERT rather than EXPECT, so *c.field below is never read when the expected field is
    // absent.
    ASSERT_EQ(problem.has_value(), c.field.has_value()) << c.what;
    if (problem) {
      EXPECT_EQ(problem->field, *c.field) << c.what;
      EXPECT_EQ(problem->message, c.message) << c.what;
    }
  }
}

// An AutoSave that is no number shows as item 2, while the number "9", out of range, shows as item
// 0. The two kinds of bad value land on different items.
TEST_F(SettingsFormTest, TheFormShowsTheSettingsAndAnAutoSaveThatIsNoNumberAsItemTwo) {
  store::WriteSetting(stores_.Stores(), "AutoSave", "many");
  store::WriteSetting(stores_.Stores(), "AutoStart", "1");
  store::WriteSetting(stores_.Stores(), "TeskEngineId", "4,5");
  store::WriteSetting(stores_.Stores(), "HostMaxConnections", "3");
  store::WriteSetting(stores_.Stores(), "HostPauseMs", "750");
  const store::AppSettings settings = store::LoadAppSettings(stores_.Stores());
  // FormOfSettings takes the stores as well as the loaded settings. It reads the host limits,
  // AutoStart and TeskEngineId written just above, while maxThread follows settings.
  const SettingsForm form = FormOfSettings(settings, stores_.Stores());
  EXPECT_EQ(form.autoSaveIndex, 2);
  EXPECT_TRUE(form.autoStart);
  EXPECT_EQ(form.taskEngineIds, "4,5");
  EXPECT_EQ(form.maxThread, settings.maxThread);
  EXPECT_EQ(form.hostConnections, 3);
  EXPECT_EQ(form.hostPauseMs, 750);
  store::WriteSetting(stores_.Stores(), "AutoSave", "9");
  EXPECT_EQ(FormOfSettings(settings, stores_.Stores()).autoSaveIndex, 0);
}

// Every field is set, most of them to a bound of its range, so that one save covers each key the
// form writes.
TEST_F(SettingsFormTest, SavingWritesEveryKeyIntoTheStoreAndMemoryAndRearmsTheSchedule) {
  store::AppSettings settings = store::LoadAppSettings(stores_.Stores());
  SettingsForm form = FormOfSettings(settings, stores_.Stores());
  form.maxThread = 32;
  form.maxSearch = 3;
  form.searchTimeOut = 7;
  form.autoSaveIndex = 7;
  form.maxPerPage = 10000;
  form.pauseOn = true;
  form.pauseAfterRecords = 100000;
  form.pauseSeconds = 32;
  form.hostConnections = 1;
  form.hostPauseMs = 60000;
  form.proxyOn = true;
  form.proxyAddress = " 127.0.0.1 ";
  form.proxyPort = "3128";
  form.afterSearchActionOn = false;
  form.afterSearchActionIndex = 4;
  form.taskAuto = true;
  form.taskStartTime = store::TimeOfDay{8 * 3600 + 30 * 60};
  form.taskAutoEnd = true;
  form.taskEndTime = store::TimeOfDay{17 * 3600 + 5 * 60};
  form.taskDays = "";
  form.taskEngineIds = "1,3";
  SearchSchedule schedule;
  // Ticking with all seven days allowed and a default time must fire, leaving the schedule in its
  // fired state before the save.
  ASSERT_TRUE(schedule.Tick(LocalTime{}, false, [] {
    store::AppSettings always;
    always.taskDays = ",1,2,3,4,5,6,7,";
    return always;
  }()));

  // The pair holds the autostart folder and the program path that goes into the entry; saving
  // returns "" when nothing failed.
  EXPECT_EQ(SaveSettingsForm(form, stores_.Stores(), settings, schedule, {config_.Path(), "/x"}),
            "");
  // The save clears the fired state, so the schedule can fire again under the new times.
  EXPECT_FALSE(schedule.Fired());
  // The switches are stored as "1"/"0": pauseOn goes to QYSLXZ and afterSearchActionOn to
  // AutoGJTX. The action index 4 is kept even with the switch off, and the proxy address is
  // trimmed. Times are stored as H:MM:SS: 8*3600+30*60 seconds is "8:30:00".
  const std::pair<const char*, const char*> stored[] = {
      {"MaxThread", "32"},
      {"MaxSearch", "3"},
      {"SearchTimeOut", "7"},
      {"AutoSave", "7"},
      {"MaxPerPage", "10000"},
      {"QYSLXZ", "1"},
      {"SearchSLXZ", "100000"},
      {"SearchTopSecond", "32"},
      {"HostMaxConnections", "1"},
      {"HostPauseMs", "60000"},
      {"Pory", "1"},
      {"PoryAddress", "127.0.0.1"},
      {"PoryPort", "3128"},
      {"AutoGJTX", "0"},
      {"AutoGJIndex", "4"},
      {"TeskAuto", "1"},
      {"TeskStartTime", "8:30:00"},
      {"TeskAutoEnd", "1"},
      {"TeskEndTime", "17:05:00"},
      {"TeskAutoZone", ""},
      {"TeskEngineId", "1,3"},
      {"AutoStart", "0"},
  };
  for (const auto& [key, value] : stored) {
    EXPECT_EQ(Stored(key), value) << key;
  }
  // Memory holds what the store holds, the automatic-save count with it.
  const store::AppSettings reloaded = store::LoadAppSettings(stores_.Stores());
  // autoSaveIndex 7 becomes an automatic-save count of 2000 in memory, and reloading from the
  // store yields the same count.
  EXPECT_EQ(settings.autoSaveCount, 2000);
  EXPECT_EQ(reloaded.autoSaveCount, settings.autoSaveCount);
  EXPECT_EQ(reloaded.maxThread, settings.maxThread);
  EXPECT_EQ(reloaded.proxyAddress, settings.proxyAddress);
  EXPECT_EQ(reloaded.taskStartTime, settings.taskStartTime);
  EXPECT_EQ(reloaded.taskEndTime, settings.taskEndTime);
  EXPECT_EQ(reloaded.taskDays, settings.taskDays);
  EXPECT_EQ(reloaded.afterSearchActionIndex, settings.afterSearchActionIndex);
  EXPECT_EQ(reloaded.pauseSeconds, settings.pauseSeconds);
  EXPECT_EQ(settings.hostConnections, 1);
  EXPECT_EQ(reloaded.hostConnections, settings.hostConnections);
  EXPECT_EQ(settings.hostPauseMs, 60000);
  EXPECT_EQ(reloaded.hostPauseMs, settings.hostPauseMs);
}

TEST_F(SettingsFormTest, TheAutostartEntryComesAndGoesWithTheSwitch) {
  store::AppSettings settings = store::LoadAppSettings(stores_.Stores());
  SettingsForm form = FormOfSettings(settings, stores_.Stores());
  SearchSchedule schedule;
  const std::string folder = config_.File("autostart");
  // The path contains a blank and quotes, to test the quoting of the Exec line.
  const std::string program = "/opt/my \"apps\"/bin/qorvane";
  form.autoStart = true;
  EXPECT_EQ(SaveSettingsForm(form, stores_.Stores(), settings, schedule, {folder, program}), "");
  EXPECT_EQ(Stored("AutoStart"), "1");
  const std::string entry = FileText(AutostartEntryPath(folder));
  EXPECT_NE(entry.find("[Desktop Entry]\nType=Application\n"), std::string::npos);
  // The path is wrapped in quotes, and each inner quote is written as two backslashes then a
  // quote: Exec="/opt/my \\"apps\\"/bin/qorvane".
  EXPECT_NE(entry.find("Exec=\"/opt/my \\\\\"apps\\\\\"/bin/qorvane\"\n"), std::string::npos)
      << entry;

  form.autoStart = false;
  EXPECT_EQ(SaveSettingsForm(form, stores_.Stores(), settings, schedule, {folder, program}), "");
  EXPECT_EQ(Stored("AutoStart"), "0");
  // Switching off deletes the entry file and stores AutoStart as "0".
  EXPECT_FALSE(std::filesystem::exists(AutostartEntryPath(folder)));
  // Switching off again without an entry is no failure.
  EXPECT_EQ(SaveSettingsForm(form, stores_.Stores(), settings, schedule, {folder, program}), "");
}

// A regular file sits where the autostart folder should be, so writing the entry fails. The
// failure comes back as a message naming "autostart". Every other key is still stored, and
// settings in memory still take the new values.
TEST_F(SettingsFormTest, AnEntryThatCannotBeWrittenIsReportedAndNothingElseIsLost) {
  store::AppSettings settings = store::LoadAppSettings(stores_.Stores());
  SettingsForm form = FormOfSettings(settings, stores_.Stores());
  // A file where the folder should be.
  config_.Write("autostart", "not a folder");
  form.autoStart = true;
  form.maxThread = 3;
  form.maxSearch = 2;
  form.pauseOn = true;
  SearchSchedule schedule;
  const std::string failure = SaveSettingsForm(form, stores_.Stores(), settings, schedule,
                                               {config_.File("autostart"), "/x"});
  EXPECT_NE(failure.find("autostart"), std::string::npos) << failure;
  EXPECT_EQ(Stored("MaxThread"), "3");
  EXPECT_EQ(Stored("MaxSearch"), "2");
  EXPECT_EQ(Stored("QYSLXZ"), "1");
  EXPECT_EQ(settings.maxSearch, 2);
}

// An absolute XDG_CONFIG_HOME gives "<it>/autostart". A relative or unset one falls back to
// "$HOME/.config/autostart". Both variables are restored at the end.
TEST(AutostartFolder, FollowsXdgConfigHomeAndElseHome) {
  const std::string oldConfig =
      std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(AutostartFolder(), "/tmp/cfg/autostart");
  // A relative XDG_CONFIG_HOME is to be ignored.
  setenv("XDG_CONFIG_HOME", "cfg", 1);
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(AutostartFolder(), "/home/someone/.config/autostart");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(AutostartFolder(), "/home/someone/.config/autostart");
  oldConfig.empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
  oldHome.empty() ? unsetenv("HOME") : setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
}  // namespace qorvane::app
