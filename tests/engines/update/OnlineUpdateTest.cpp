/*
 * Runs CheckForUpdates against a local update site with a clock fixed at noon. A recorder keeps
 * its status, notice and log texts, and a writer stores engine rows through WriteEngineRow with
 * the installation's field key. The fixture gives engine 9001 identity 12 and search progress
 * 2/7/3. It also sets the last check twenty-eight hours before noon and serves a version page
 * whose engine-data date is newer than the recorded last update, so an unforced run asks the
 * server and goes on to the engine list. Tests then read dates back from the update settings and
 * engine columns back from the main store.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engines/update/OnlineUpdate.h"
#include "store/Cipher.h"
#include "store/IniFile.h"
#include "store/InstallConfig.h"
#include "store/UpdateIni.h"
#include "support/StoreDump.h"
#include "support/StoreFixture.h"
#include "support/UpdateSite.h"

namespace qorvane::engines {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// This is the clock's time in the form the run writes to LastCheck; LastDataUpdate gets seconds as
// well, as the later checks show.
constexpr const char* kNoon = "2026-12-16 12:00";

// Keeps every text in arrival order so tests can compare whole sequences; assigning {} empties all
// three lists between cases.
class RecordedEvents : public UpdateEvents {
 public:
  void Status(const std::string& text) override { statuses.push_back(text); }
  void Notify(const std::string& text) override { notices.push_back(text); }
  void Log(const std::string& text) override { logs.push_back(text); }
  std::vector<std::string> statuses;
  std::vector<std::string> notices;
  std::vector<std::string> logs;
};

// 2026-12-16 12:00 local time, whatever the zone.
class NoonClock : public Clock {
 public:
  // Reuses the local tick count as a system time, so both readings give the same wall-clock
  // figures in any time zone.
  std::chrono::system_clock::time_point Now() const override {
    return std::chrono::system_clock::time_point(LocalNow().time_since_epoch());
  }
  std::chrono::local_time<std::chrono::milliseconds> LocalNow() const override {
    return std::chrono::local_days(std::chrono::year(2026) / 12 / 16) + 12h;
  }
};

// Every file below the folder with its contents, except those under skipped.
std::map<std::string, std::string> FilesBelow(const std::string& folder,
                                              const std::string& skipped) {
  // Each file maps to its size and last write time, so comparing two calls catches any file that
  // was written, added or removed. The skipped folder is matched as a path prefix.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string path = entry.path().string();
    if (entry.is_regular_file() && !path.starts_with(skipped)) {
      files[path] = std::to_string(fs::file_size(entry.path())) + " " +
                    std::to_string(entry.last_write_time().time_since_epoch().count());
    }
  }
  return files;
}

class OnlineUpdate : public ::testing::Test {
 protected:
  OnlineUpdate() {
    // Engine 9001 gets identity 12 and a search state of zt 2, wxresult 7 and wcpage 3, which an
    // update of an existing engine must keep.
    stores_.Stores()
        .Db(store::StoreId::Engine)
        .Exec("update engine set engineid='12', zt=2, wxresult=7, wcpage=3 where id=9001");
    // This is twenty-eight hours before the clock's noon, so an unforced run asks the server.
    store::WriteUpdateDate(AppDir(), "LastCheck", "2026-12-15 08:00");
    store::WriteUpdateDate(AppDir(), "LastDataUpdate", "2009-1-1 10:00:00");
    // The second date is one day after LastDataUpdate, which is enough for a run to fetch the
    // engine list.
    site_.SetVersionPage(test::VersionPage("", "2009-01-02 10:00:00"));
  }

  const std::string& AppDir() const { return stores_.AppDir(); }
  std::string UpdateDir() const { return AppDir() + "update/"; }
  const store::Stores& Stores() { return stores_.Stores(); }

  UpdateRun Run(bool force = false) {
    UpdateRun run;
    run.appDir = AppDir();
    run.server = {site_.Address(), test::UpdateSite::kProductCode};
    // Short waits stop a download that gets no answer from holding the test up.
    run.limits.readWait = 500ms;
    run.limits.wholeWait = 2s;
    run.clock = &clock_;
    run.events = &events_;
    // Rows are stored with the same key that EngineFile uses to encipher ComName, so enciphered
    // columns can be read back.
    run.writeEngine = [this](const EngineXmlRow& row, const std::string& identity) {
      return WriteEngineRow(stores_.Stores(), row, identity, key_);
    };
    run.force = force;
    return run;
  }

  // Reads a date from the update settings in the application folder, giving "(none)" when the key
  // is absent.
  std::string Key(const std::string& key) const {
    return store::ReadUpdateDate(AppDir(), key, "(none)");
  }

  // A complete engine row for the server, its ComName enciphered as the store keeps it.
  std::string EngineFile(const std::string& identity, const std::string& name) const {
    // Id 9002 belongs to an engine already in the store; an update must ignore it and match the
    // engine by engineid instead.
    return test::EngineRecordsetXml({{"id", "9002"},
                                     {"name", name},
                                     {"tableurl", "http://list.invalid/(PAGE)"},
                                     {"pagecount", "40"},
                                     {"zt", "3"},
                                     {"wxresult", "99"},
                                     {"wcpage", "40"},
                                     {"bm", "1"},
                                     {"refererbz", "True"},
                                     {"ComName", store::EncipherField("<h1>(.*?)</h1>", key_)},
                                     {"updateDate", "2009-01-02T09:00:00"},
                                     {"engineid", identity}});
  }

  std::string Column(std::int64_t id, const std::string& column) {
    // The column name is pasted into the statement while the id is bound; a missing row reads as
    // "(no row)".
    store::Query row = Stores().OpenMainQuery("select " + column + " from engine where id=?", {id});
    return row.Eof() ? "(no row)" : row.Text(0);
  }

  test::StoreFixture stores_;
  test::UpdateSite site_;
  RecordedEvents events_;
  NoonClock clock_;
  // This default installation key is also the key that writeEngine passes to WriteEngineRow.
  std::string key_ = store::InstallConfig{}.engineFieldKey;
};

TEST_F(OnlineUpdate, AsksTheServerOnlyThirteenWholeHoursAfterTheLastCheck) {
  // 23:01 the day before is 12 h 59 min before noon, which is too soon: no request is made and
  // LastCheck stays as it was.
  store::WriteUpdateDate(AppDir(), "LastCheck", "2026-12-15 23:01");
  EXPECT_FALSE(CheckForUpdates(Run()).checked);
  EXPECT_TRUE(site_.RequestedPaths().empty());
  EXPECT_EQ(Key("LastCheck"), "2026-12-15 23:01");

  // A page without markers still counts as an answer, but it announces neither a version nor
  // engine data.
  site_.SetVersionPage("<html>no markers</html>");
  // Exactly thirteen hours before noon is enough to ask.
  store::WriteUpdateDate(AppDir(), "LastCheck", "2026-12-15 23:00");
  const UpdateCheckOutcome outcome = CheckForUpdates(Run());
  EXPECT_TRUE(outcome.checked && outcome.serverAnswered);
  EXPECT_FALSE(outcome.newVersion || outcome.newEngineData || outcome.engineData);
  EXPECT_EQ(site_.RequestedPaths(), std::vector<std::string>{"/update/getver.asp?soft=Vantrel"});
  EXPECT_EQ(Key("LastCheck"), kNoon);
}

TEST_F(OnlineUpdate, AnnouncesANewVersionAndUpdatesOnlyForNewerEngineData) {
  // The Main marker carries a version date and the SJ marker an engine-data date. An engine-data
  // date equal to LastDataUpdate updates nothing, while one second later does. A bare date a day
  // later also counts, and an unreadable version date announces no version.
  const struct {
    const char* page;
    bool newVersion;
    bool engineUpdate;
  } cases[] = {
      {"<!--date2009-5-1Main --><!--SJStart2009-01-01 10:00:00SjEnd -->", true, false},
      {"<!--date2005-1-1Main --><!--SJStart2009-01-01 10:00:01SjEnd -->", false, true},
      {"<!--SJStart2009-01-02SjEnd -->", false, true},
      {"<!--dateneverMain --><!--SJStart2009-01-02SjEnd -->", false, true},
  };
  // An empty list lets the cases that do update finish without any engine files.
  site_.SetUpdateList("");
  for (const auto& c : cases) {
    // An old LastCheck makes every case ask the server, and LastDataUpdate is reset because an
    // update rewrites it.
    store::WriteUpdateDate(AppDir(), "LastCheck", "2005-1-1");
    store::WriteUpdateDate(AppDir(), "LastDataUpdate", "2009-1-1 10:00:00");
    events_ = {};
    site_.SetVersionPage(c.page);
    const UpdateCheckOutcome outcome = CheckForUpdates(Run());
    EXPECT_EQ(outcome.newVersion, c.newVersion) << c.page;
    EXPECT_EQ(outcome.engineData.has_value(), c.engineUpdate) << c.page;
    EXPECT_EQ(!events_.notices.empty() && events_.notices.front() == kNewVersionNotice,
              c.newVersion)
        << c.page;
  }
}

TEST_F(OnlineUpdate, UpdatesTheEnginesChangedSinceTheLastUpdate) {
  // 12.xml is older than LastDataUpdate and is never fetched; 15.xml is one second newer and is
  // fetched.
  site_.SetUpdateList(
      "[12.xml]\r\nLastUpdate=2008-12-31 23:59:59\r\n[15.xml]\r\nLastUpdate=2009-1-1 10:00:01\r\n");
  site_.SetEngineFile("12", EngineFile("12", "不该下载"));
  site_.SetEngineFile("15", EngineFile("15", "新的引擎"));
  const UpdateCheckOutcome outcome = CheckForUpdates(Run());
  ASSERT_TRUE(outcome.engineData);
  EXPECT_EQ(outcome.engineData->updated, 1);
  EXPECT_EQ(outcome.engineData->failed, 0);
  EXPECT_EQ(site_.RequestedPaths(), (std::vector<std::string>{"/update/getver.asp?soft=Vantrel",
                                                              "/update/EngineXML/VantrelUpdate.txt",
                                                              "/update/EngineXML/15.xml"}));
  // The statuses open with the detection text and close with the completion text, with progress
  // percentages in between.
  EXPECT_EQ(events_.statuses, (std::vector<std::string>{
                                  "检测到有更新引擎信息，正在自动更新", "正在自动更新，已完成33%",
                                  "正在自动更新，已完成67%", "引擎数据自动更新完成"}));
  EXPECT_EQ(events_.notices,
            std::vector<std::string>{"    引擎数据自动更新完成，共更新了 1 个引擎"});
  // LastDataUpdate takes the clock's time with seconds, not the date the server announced.
  EXPECT_EQ(Key("LastDataUpdate"), "2026-12-16 12:00:00");
  EXPECT_EQ(Key("LastCheck"), kNoon);

  // A new engine: the next free id, every column of the file but its id.
  EXPECT_EQ(Column(9007, "name"), "新的引擎");
  EXPECT_EQ(Column(9007, "engineid"), "15");
  EXPECT_EQ(Column(9007, "zt") + "/" + Column(9007, "wxresult") + "/" + Column(9007, "wcpage"),
            "3/99/40");
  // The value True is stored as 1, and the T between date and time becomes a space.
  EXPECT_EQ(Column(9007, "refererbz") + " " + Column(9007, "updateDate"), "1 2009-01-02 09:00:00");
  // ComName is stored still enciphered, so deciphering it with the same key gives the pattern
  // back.
  EXPECT_EQ(store::DecipherField(Column(9007, "ComName"), key_), "<h1>(.*?)</h1>");
  EXPECT_EQ(Column(9002, "name"), "演示企业名录·商铺库");  // the file's id is never used
  // A downloaded file is removed once its engine is written, while the list stays in the update
  // folder under an .ini name.
  EXPECT_FALSE(fs::exists(UpdateDir() + "15.xml"));
  EXPECT_TRUE(fs::exists(UpdateDir() + "VantrelUpdate.ini"));
}

TEST_F(OnlineUpdate, ValuesAreCutToTheirColumnWithoutSplittingACharacter) {
  // Thirty characters take two CP936 bytes each, 60 in all, which is more than the 50 the column
  // holds.
  std::string identity;
  for (int i = 0; i < 30; ++i) {
    identity += "引";
  }
  // A column named twice is written once, from its first value.
  EngineXmlRow row;
  // The second name differs only in letter case and still counts as the same column.
  row.columns = {{"engineid", identity}, {"ENGINEID", "second"}};
  const EngineRowWriteResult written = WriteEngineRow(Stores(), row, "long", key_);
  ASSERT_TRUE(written.written) << written.refusal;
  // Twenty-five whole characters fill exactly 50 CP936 bytes, which is 75 bytes of UTF-8.
  EXPECT_EQ(Column(written.id, "engineid"),
            identity.substr(0, std::size_t{25} * 3));  // 50 CP936 bytes
}

TEST_F(OnlineUpdate, AnExistingEngineKeepsItsSearchProgress) {
  // Identity 12 matches engine 9001. A LastUpdate given as a bare date, and lines ending in a line
  // feed alone, are both accepted.
  site_.SetUpdateList("[12.xml]\nLastUpdate=2009-1-2\n");
  site_.SetEngineFile("12", EngineFile("12", "改过的引擎"));
  const auto engineCount = [this] {
    return Stores().OpenMainQuery("select count(*) from engine").Int(0);
  };
  const std::int64_t enginesBefore = engineCount();
  ASSERT_TRUE(CheckForUpdates(Run()).engineData);
  EXPECT_EQ(Column(9001, "name"), "改过的引擎");
  EXPECT_EQ(Column(9001, "pagecount"), "40");
  // The file's 3/99/40 is ignored for these three columns, while name and pagecount are taken from
  // it.
  EXPECT_EQ(Column(9001, "zt") + "/" + Column(9001, "wxresult") + "/" + Column(9001, "wcpage"),
            "2/7/3");
  EXPECT_EQ(engineCount(), enginesBefore);
}

TEST_F(OnlineUpdate, AnEmptyListUpdatesNothingYetRecordsTheUpdate) {
  // An empty list still counts as downloaded, so the run reports zero engines and records the
  // time.
  site_.SetUpdateList("");
  const UpdateCheckOutcome outcome = CheckForUpdates(Run());
  ASSERT_TRUE(outcome.engineData && outcome.engineData->listDownloaded);
  EXPECT_EQ(outcome.engineData->updated, 0);
  EXPECT_EQ(events_.notices,
            std::vector<std::string>{"    引擎数据自动更新完成，共更新了 0 个引擎"});
  EXPECT_EQ(Key("LastDataUpdate"), "2026-12-16 12:00:00");
}

TEST_F(OnlineUpdate, AMissingListEndsTheUpdateSilently) {
  // No list is set on the site, so its download fails: no status is shown and LastDataUpdate keeps
  // its old value.
  const UpdateCheckOutcome outcome = CheckForUpdates(Run());
  ASSERT_TRUE(outcome.engineData);
  EXPECT_FALSE(outcome.engineData->listDownloaded);
  EXPECT_TRUE(events_.statuses.empty());
  EXPECT_EQ(Key("LastDataUpdate"), "2009-1-1 10:00:00");
}

TEST_F(OnlineUpdate, ForcedRunsIgnoreTheLastCheckAndTheLastUpdate) {
  // One minute before noon an unforced run would not ask. The page has no markers and the entry's
  // date is older than LastDataUpdate, yet forcing still updates engine 9001.
  store::WriteUpdateDate(AppDir(), "LastCheck", "2026-12-16 11:59");
  site_.SetVersionPage("<html></html>");
  site_.SetUpdateList("[12.xml]\nLastUpdate=2001-1-1\n");
  site_.SetEngineFile("12", EngineFile("12", "强制"));
  const UpdateCheckOutcome outcome = CheckForUpdates(Run(/*force=*/true));
  ASSERT_TRUE(outcome.engineData);
  EXPECT_EQ(outcome.engineData->updated, 1);
  EXPECT_EQ(Column(9001, "name"), "强制");
}

TEST_F(OnlineUpdate, HostileAnswersChangeNothingOutsideTheUpdateFolder) {
  // The schema gives column c1 a name that carries an SQL statement.
  const std::string dropTable =
      "<xml xmlns:s='s' xmlns:rs='rs' xmlns:z='z'><s:Schema><s:ElementType name='row'>"
      "<s:AttributeType name='name'/><s:AttributeType name='c1' rs:name='x; drop table engine'/>"
      "</s:ElementType></s:Schema><rs:data><z:row name='n' c1='1'/></rs:data></xml>";
  // The first three entries name paths outside the update folder. The others are the file with
  // that column, a non-numeric pagecount, a ComName enciphered with another key, and one file the
  // site never serves.
  site_.SetUpdateList(
      "[../../main.jdb]\nLastUpdate=2010-1-1\n"
      "[../cominfo.xml]\nLastUpdate=2010-1-1\n"
      "[/tmp/x.xml]\nLastUpdate=2010-1-1\n"
      "[unknown.xml]\nLastUpdate=2010-1-1\n"
      "[number.xml]\nLastUpdate=2010-1-1\n"
      "[cipher.xml]\nLastUpdate=2010-1-1\n"
      "[gone.xml]\nLastUpdate=2010-1-1\n");
  site_.SetEngineFile("unknown", dropTable);
  site_.SetEngineFile("number",
                      test::EngineRecordsetXml({{"name", "n"}, {"pagecount", "1; drop"}}));
  site_.SetEngineFile(
      "cipher",
      test::EngineRecordsetXml(
          {{"name", "n"}, {"ComName", store::EncipherField("<td>公司名称：(.*?)</td>", "other")}}));
  // Both stores and every file outside the update folder are captured before the run, so the test
  // can show afterwards that none of them changed.
  const std::string engineStore = test::DumpStore(Stores().Db(store::StoreId::Engine));
  const std::string companyStore = test::DumpStore(Stores().Db(store::StoreId::Company));
  const auto outside = FilesBelow(AppDir(), UpdateDir());

  const UpdateCheckOutcome outcome = CheckForUpdates(Run());
  ASSERT_TRUE(outcome.engineData);
  EXPECT_EQ(outcome.engineData->updated, 4);
  EXPECT_EQ(outcome.engineData->failed, 4);
  EXPECT_EQ(test::DumpStore(Stores().Db(store::StoreId::Engine)), engineStore);
  EXPECT_EQ(test::DumpStore(Stores().Db(store::StoreId::Company)), companyStore);
  auto outsideAfter = FilesBelow(AppDir(), UpdateDir());
  // Update.ini is left out of the comparison because the run writes its dates there.
  outsideAfter.erase(AppDir() + "Update.ini");
  auto outsideBefore = outside;
  outsideBefore.erase(AppDir() + "Update.ini");
  EXPECT_EQ(outsideAfter, outsideBefore);
  // No request may carry a parent-folder step taken from a list entry.
  for (const std::string& path : site_.RequestedPaths()) {
    EXPECT_EQ(path.find(".."), std::string::npos) << path;
  }
  // Files refused stay for a look; the engine that never came leaves none.
  EXPECT_TRUE(fs::exists(UpdateDir() + "unknown.xml"));
  EXPECT_FALSE(fs::exists(UpdateDir() + "gone.xml"));
  // There are seven log lines, as many as the list has entries.
  EXPECT_EQ(events_.logs.size(), 7U);
  // Refused entries do not stop the update from being recorded as done.
  EXPECT_EQ(Key("LastDataUpdate"), "2026-12-16 12:00:00");
}

}  // namespace
}  // namespace qorvane::engines
