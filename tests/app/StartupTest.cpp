/*
 * Tests RunStartup on the AppState the shell starts with. A pending olddata.jdb hands over to the
 * conversion program before any store is opened. Missing or broken stores end start-up with
 * StoreFailure and leave the stores unconnected. A Ready start fills the settings, engine lists,
 * region box, category tree and caption, and brings older stores up to the current schema. Further
 * tests cover SelectCategory's page switching, RunShutdown storing the last keyword, and
 * ResolveAppDir.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/AppDir.h"
#include "app/Startup.h"
#include "store/Settings.h"
#include "store/StoreFile.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

// Records each program it is asked to start and reports failure, so the tests see what would have
// been started.
class RecordingLauncher : public ProgramLauncher {
 public:
  bool Start(const std::string& program) override {
    started.push_back(program);
    return false;  // a failure to start is not reported
  }
  bool OpenAddress(const std::string& /*address*/) override { return false; }
  std::vector<std::string> started;
};

class Startup : public ::testing::Test {
 protected:
  // Points state_ at the fixture's folder before each run; state_ lives through the whole test, so
  // later Start calls reuse it.
  StartupResult Start() {
    state_.appDir = fixture_.AppDir();
    return RunStartup(state_);
  }

  test::StoreFixture fixture_;
  AppState state_;
  RecordingLauncher launcher_;
};

TEST_F(Startup, APendingConversionHandsOverWithoutOpeningTheStores) {
  // An empty olddata.jdb in the application folder is enough to trigger the hand-over.
  fixture_.Dir().Write("olddata.jdb", "");
  // Even broken stores are not looked at.
  fixture_.Dir().Write("main.jdb", "not a store");
  const StartupResult result = Start();
  EXPECT_EQ(result.outcome, StartupOutcome::HandedOverToConversion);
  EXPECT_EQ(result.message, "系统检测到升级程序包，请先运行数据升级程序升级");
  // The caller shows the notice first and only then starts the conversion program.
  EXPECT_TRUE(launcher_.started.empty());
  // StartConversion starts "dataupdate" from the application folder, and the stores stay closed.
  StartConversion(result, launcher_);
  EXPECT_EQ(launcher_.started, std::vector<std::string>{fixture_.AppDir() + "dataupdate"});
  EXPECT_FALSE(state_.stores.IsConnected());
}

TEST_F(Startup, StoresThatCannotServeEndStartUp) {
  struct Case {
    const char* what;
    std::function<void(const test::TempDir&)> damage;
  };
  const Case cases[] = {
      {"missing company store",
       [](const test::TempDir& dir) { std::filesystem::remove(dir.File("cominfo.jdb")); }},
      {"missing engine store",
       [](const test::TempDir& dir) { std::filesystem::remove(dir.File("main.jdb")); }},
      {"not an SQLite file",
       [](const test::TempDir& dir) { dir.Write("main.jdb", std::string(4096, 'x')); }},
      {"empty file", [](const test::TempDir& dir) { dir.Write("cominfo.jdb", ""); }},
  };
  // Each case damages a fresh StoreFixture of its own, so one case's damage never reaches the
  // next.
  for (const Case& c : cases) {
    test::StoreFixture fixture;
    c.damage(fixture.Dir());
    AppState state;
    state.appDir = fixture.AppDir();
    const StartupResult result = RunStartup(state);
    EXPECT_EQ(result.outcome, StartupOutcome::StoreFailure) << c.what;
    EXPECT_EQ(result.message, "数据库连接失败，请重新安装本软件!") << c.what;
    EXPECT_FALSE(state.stores.IsConnected()) << c.what;
  }
  // A store without its core tables, and start-up never creates a file.
  std::filesystem::remove(fixture_.Dir().File("cominfo.jdb"));
  // The file opens as a store but lacks the core tables, which also counts as a failure.
  store::CreateStoreFile(fixture_.Dir().File("cominfo.jdb"), {"create table other(x)"}, 0600);
  EXPECT_EQ(Start().outcome, StartupOutcome::StoreFailure);
  std::filesystem::remove(fixture_.Dir().File("main.jdb"));
  // Run with main.jdb missing, only to check that start-up does not create it.
  Start();
  EXPECT_FALSE(std::filesystem::exists(fixture_.Dir().File("main.jdb")));
}

TEST_F(Startup, ReadyFillsSettingsListsTreeAndCaption) {
  auto& stores = fixture_.Stores();
  // Engine 90001 has bz 1 and joins the keyword list. Engine 90002 has hy 1400 and belongs to
  // industry 1400.
  stores.ExecSQL(store::StoreId::Engine,
                 "insert into engine(id, name, bz, hy, dq) values(90001, '关键字引擎', 1, 0, 0), "
                 "(90002, '机械网', 0, 1400, 0)");
  store::WriteSetting(stores, "lastKey", "轴承");
  store::WriteSetting(stores, "MaxThread", "4");
  const StartupResult result = Start();
  ASSERT_EQ(result.outcome, StartupOutcome::Ready);
  EXPECT_EQ(state_.caption, "Qorvane 企业名录采集系统");
  EXPECT_FALSE(state_.builtInTexts.serviceText.empty());
  EXPECT_EQ(state_.settings.lastKey, "轴承");
  EXPECT_EQ(state_.settings.maxThread, 4);
  EXPECT_EQ(state_.engineCopySlot, -1);
  EXPECT_FALSE(state_.debugMode);
  // Two keyword engines: the one inserted above plus the shipped demo engine.
  EXPECT_EQ(state_.keywordEngines.Count(), 2);  // with the shipped demo keyword engine
  EXPECT_EQ(state_.regionBox.front(), "==请选择地区==");
  EXPECT_GT(state_.regionBox.size(), 1U);
  // The fourth node of the shipped tree is the first industry, whose engines are listed.
  EXPECT_EQ(state_.categories.StartNode()->record.id, 1400);
  ASSERT_EQ(state_.categoryEngines.Count(), 1);
  EXPECT_EQ(state_.categoryEngines.Rows()[0].engine.NAME, "机械网");
  EXPECT_EQ(&state_.CurrentEngineList(), &state_.categoryEngines);
}

TEST_F(Startup, SelectingNodesSwitchesPagesAndLists) {
  ASSERT_EQ(Start().outcome, StartupOutcome::Ready);
  // Node -1 switches to the keyword page and its list.
  SelectCategory(state_, state_.categories.FindCategoryNode(-1)->record);
  EXPECT_EQ(state_.currentPage, EnginePage::Keyword);
  EXPECT_EQ(&state_.CurrentEngineList(), &state_.keywordEngines);
  // A row appended beforehand shows that selecting node -2 empties the category list before
  // refilling it; with no engines it stays at 0.
  state_.categoryEngines.Append({});
  SelectCategory(state_, state_.categories.FindCategoryNode(-2)->record);
  EXPECT_EQ(state_.currentPage, EnginePage::Category);
  EXPECT_EQ(state_.categoryEngines.Count(), 0);
}

// The stores are rebuilt from the 3.4 SQL dumps, and the company file is given mode 0644. The
// asserts confirm the old state before start-up runs.
TEST_F(Startup, AnOlderStoreEndsLikeAFreshOne) {
  fixture_.Remake(store::StoreId::Engine, {test::TestDataFile("stores/main-3.4.sql")});
  fixture_.Remake(store::StoreId::Company, {test::TestDataFile("stores/cominfo-3.4.sql")});
  const std::string company = fixture_.Dir().File("cominfo.jdb");
  ASSERT_EQ(::chmod(company.c_str(), 0644), 0);
  ASSERT_FALSE(store::ReadStoredSetting(fixture_.Stores(), "maxpagecs").has_value());
  ASSERT_FALSE(fixture_.Stores().TableExists(store::StoreId::Company, "failedpage"));

  ASSERT_EQ(Start().outcome, StartupOutcome::Ready);
  struct stat info {};
  ASSERT_EQ(::stat(company.c_str(), &info), 0);
  // Start-up narrows the company store to owner read/write (0600).
  EXPECT_EQ(info.st_mode & 0777U, 0600U);
  test::StoreFixture fresh;
  // After the upgrade, maxpagecs matches a fresh store, SoftVer reads "3.6", and the failedpage
  // table exists.
  EXPECT_EQ(store::ReadStoredSetting(state_.stores, "maxpagecs"),
            store::ReadStoredSetting(fresh.Stores(), "maxpagecs"));
  EXPECT_EQ(store::ReadStoredSetting(state_.stores, "SoftVer"), "3.6");
  EXPECT_TRUE(state_.stores.TableExists(store::StoreId::Company, "failedpage"));
}

TEST_F(Startup, ShutDownStoresTheLastKeyword) {
  ASSERT_EQ(Start().outcome, StartupOutcome::Ready);
  state_.settings.lastKey = "新关键字";
  // RunShutdown writes settings.lastKey from memory back into the store.
  RunShutdown(state_);
  EXPECT_EQ(store::ReadSetting(fixture_.Stores(), "lastKey", ""), "新关键字");
}

TEST(AppDir, FromTheProgramOrTheHomeVariable) {
  // With a null or empty home variable, the folder is the program's own folder with a trailing
  // slash. Otherwise the variable is used, normalised, and given a trailing slash: "/data/q/../r/"
  // becomes "/data/r/".
  EXPECT_EQ(ResolveAppDir("/opt/qorvane/bin/qorvane", nullptr), "/opt/qorvane/bin/");
  EXPECT_EQ(ResolveAppDir("/opt/qorvane/bin/qorvane", ""), "/opt/qorvane/bin/");
  EXPECT_EQ(ResolveAppDir("/opt/qorvane/bin/qorvane", "/data/q"), "/data/q/");
  EXPECT_EQ(ResolveAppDir("/opt/x", "/data/q/../r/"), "/data/r/");
}

}  // namespace
}  // namespace qorvane::app
