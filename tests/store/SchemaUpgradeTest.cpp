/*
 * Upgrades stores left by version 3.4 and checks what the start-up schema steps add. OldStores
 * rebuilds both stores from the 3.4 SQL scripts before each test, and RunStart applies the steps
 * in the order of one start. The tests then check the new columns, tables, indexes and caption
 * rows, and the SoftVer setting. Several tests write SoftVer first, because the stored version
 * decides whether the date step and the table step run. Running the steps a second time, or
 * running them on fresh stores, must leave a dump of each store unchanged.
 */
#include <gtest/gtest.h>

#include "store/RecordTally.h"
#include "store/SchemaUpgrade.h"
#include "store/Settings.h"
#include "support/CommaDecimalLocale.h"
#include "support/StoreDump.h"
#include "support/StoreFixture.h"

namespace qorvane::store {
namespace {

// A temporary AppDir with both stores as version 3.4 left them.
class OldStores : public ::testing::Test {
 protected:
  // Each test gets its own copies of both stores, rebuilt from the 3.4 scripts, so no change made
  // by one test reaches another.
  OldStores() {
    fixture_.Remake(StoreId::Engine, {test::TestDataFile("stores/main-3.4.sql")});
    fixture_.Remake(StoreId::Company, {test::TestDataFile("stores/cominfo-3.4.sql")});
  }

  // The schema steps of one start.
  void RunStart() {
    // UpgradeSchema runs first. As the tests below show, it picks its steps from the stored
    // SoftVer and leaves SoftVer at 3.6.
    UpgradeSchema(stores());
    AddEngineStoreColumns(stores());
    AddCompanyStoreColumns(stores());
    AddRecordIdentityIndex(stores());
    AddListingIndexes(stores());
    AddRecordTally(stores());
    AddExtraFieldCaptions(stores());
    AddEngineCheckTable(stores());
    AddMailMergeTables(stores());
    AddFailedPageTable(stores());
  }

  // These are views into the fixture's stores, valid for as long as fixture_ lives.
  Stores& stores() { return fixture_.Stores(); }
  const Database& engineDb() { return stores().Db(StoreId::Engine); }
  const Database& companyDb() { return stores().Db(StoreId::Company); }

  test::StoreFixture fixture_{false};
};

TEST_F(OldStores, VersionThreeFourGainsEverythingAndEndsAtThreeSix) {
  RunStart();
  auto engines = stores().OpenMainQuery("select id, updateDate, engineid from engine order by id");
  for (; !engines.Eof(); engines.Next()) {
    // The date step gives every existing engine row the same updateDate and copies each row's id
    // into engineid.
    EXPECT_EQ(engines.Text("updateDate"), "2008-06-13 00:00:00");
    EXPECT_EQ(engines.Text("engineid"), engines.Text("id"));
  }
  EXPECT_EQ(ReadSetting(stores(), "SoftVer", ""), "3.6");
  EXPECT_TRUE(stores().TableExists(StoreId::Company, "MsgMod"));
  EXPECT_TRUE(stores().TableExists(StoreId::Company, "LinkLog"));
  EXPECT_TRUE(stores().TableExists(StoreId::Company, "mailresult"));
  EXPECT_TRUE(stores().TableExists(StoreId::Company, "failedpage"));
  EXPECT_TRUE(stores().ColumnExists("dqb", "sortid"));
  EXPECT_TRUE(stores().ColumnExists("hyb", "sortid"));
  EXPECT_TRUE(stores().ColumnExists("engine", "cs8"));
  EXPECT_TRUE(stores().ProbeOpens(StoreId::Company, "select cs1, cs8 from cominfo where 1=0"));
  EXPECT_TRUE(stores().ProbeOpens(StoreId::Company, "select LastExport from cominfo where 1=0"));
  // Eight extra captions follow id 13. Row i has id 13+i, so cs1 is 14 and cs8 is 21, and its
  // field and column names are cs1 to cs8.
  auto captions = stores().OpenMainQuery(
      "select id, fieldname, fieldcaption, comname from fieldcaption where id > 13 order by id");
  for (int i = 1; i <= 8; ++i, captions.Next()) {
    ASSERT_FALSE(captions.Eof());
    EXPECT_EQ(captions.Int("id"), i + 13);
    EXPECT_EQ(captions.Text("fieldname"), "cs" + std::to_string(i));
    EXPECT_EQ(captions.Text("fieldcaption"), "附加" + std::to_string(i));
    EXPECT_EQ(captions.Text("comname"), "cs" + std::to_string(i));
  }
  // Any row past id 21 would make this fail, so exactly eight captions are added.
  EXPECT_TRUE(captions.Eof());
}

TEST_F(OldStores, AnExistingUpdateDateColumnIsNotTouched) {
  // With updateDate already present, the date step keeps its values and adds no engineid column.
  stores().ExecSQL(StoreId::Engine, "alter table engine add updateDate datetime");
  stores().ExecSQL(StoreId::Engine, "update engine set updateDate='2020-01-01 00:00:00'");
  RunStart();
  EXPECT_FALSE(stores().ColumnExists("engine", "engineid"));
  const auto engine = stores().OpenMainQuery("select updateDate from engine where id=3");
  EXPECT_EQ(engine.Text(0), "2020-01-01 00:00:00");
  EXPECT_EQ(ReadSetting(stores(), "SoftVer", ""), "3.6");
}

TEST_F(OldStores, AVersionThatIsNoNumberRunsBothSteps) {
  // A SoftVer that is not a number is treated as older than both steps, so both steps run.
  WriteSetting(stores(), "SoftVer", "abc");
  RunStart();
  EXPECT_TRUE(stores().ColumnExists("engine", "updateDate"));
  EXPECT_TRUE(stores().TableExists(StoreId::Company, "LinkLog"));
  EXPECT_EQ(ReadSetting(stores(), "SoftVer", ""), "3.6");
}

TEST_F(OldStores, VersionThreeFiveSkipsTheDateStep) {
  // At 3.5 the date step counts as done, so only the table step runs and updateDate stays absent.
  WriteSetting(stores(), "SoftVer", "3.5");
  RunStart();
  EXPECT_FALSE(stores().ColumnExists("engine", "updateDate"));
  EXPECT_TRUE(stores().TableExists(StoreId::Company, "MsgMod"));
}

TEST_F(OldStores, TheVersionReadsTheSameUnderACommaDecimalLocale) {
  const test::CommaDecimalLocale locale;
  // The version must read the same under a decimal comma, or '3.5' could parse as 3 and the date
  // step would add updateDate. The test is skipped, not failed, where no such locale is installed.
  if (!locale.Active()) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  WriteSetting(stores(), "SoftVer", "3.5");
  RunStart();
  EXPECT_FALSE(stores().ColumnExists("engine", "updateDate"));
}

TEST_F(OldStores, ASecondStartChangesNothing) {
  RunStart();
  // The dumps cover both stores whole, so any column, index or row that a second start added or
  // changed shows up as a difference.
  const std::string engineBefore = test::DumpStore(engineDb());
  const std::string companyBefore = test::DumpStore(companyDb());
  RunStart();
  EXPECT_EQ(test::DumpStore(engineDb()), engineBefore);
  EXPECT_EQ(test::DumpStore(companyDb()), companyBefore);
}

TEST_F(OldStores, OnlyTheMissingExtraCaptionsAreAdded) {
  // Ids 14 to 19 are taken by six captions under another field name, which leaves two of the eight
  // still to add.
  for (int i = 1; i <= 6; ++i) {
    stores().ExecSQL(StoreId::Engine,
                     "insert into fieldcaption(id, tablename, fieldname, fieldcaption, comname) "
                     "values(" +
                         std::to_string(i + 13) + ", 'cominfo', 'old', '附加" + std::to_string(i) +
                         "', 'old')");
  }
  AddExtraFieldCaptions(stores());
  auto added = stores().OpenMainQuery(
      "select id from fieldcaption where fieldname <> 'old' and id > 13 order by id");
  std::vector<std::int64_t> ids;
  for (; !added.Eof(); added.Next()) {
    ids.push_back(added.Int(0));
  }
  // Only ids 20 and 21 are new: the six existing captions are neither duplicated nor replaced.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{20, 21}));
}

TEST_F(OldStores, RecordsGetAnIdentityIndexUniqueOnlyWhereNoRecordIsStoredTwice) {
  // Each pass rebuilds the company store, so the index made in the first pass does not carry into
  // the second.
  for (const bool storedTwice : {false, true}) {
    SCOPED_TRACE(storedTwice ? "a record stored twice" : "every record once");
    fixture_.Remake(StoreId::Company, {test::TestDataFile("stores/cominfo-3.4.sql")});
    stores().ExecSQL(StoreId::Company,
                     "insert into cominfo(name, notefrom, engineid) values('甲', 'http://a/', 3)");
    // A second row with the same name, notefrom and engineid is what keeps the identity index from
    // being unique.
    if (storedTwice) {
      stores().ExecSQL(
          StoreId::Company,
          "insert into cominfo(name, notefrom, engineid) values('甲', 'http://a/', 3)");
    }
    // The rows are counted before the start, so the check below shows that the index step deletes
    // no row, duplicate or not.
    const std::int64_t rows = stores().OpenCompanyQuery("select count(*) from cominfo").Int(0);
    RunStart();
    EXPECT_TRUE(stores().ProbeOpens(StoreId::Company, "select lastseen from cominfo where 1=0"));
    const auto index = stores().OpenCompanyQuery(
        "select \"unique\" from pragma_index_list('cominfo') where name='cominfo_identity'");
    ASSERT_FALSE(index.Eof());
    EXPECT_EQ(index.Int(0), storedTwice ? 0 : 1);
    EXPECT_EQ(stores().OpenCompanyQuery("select count(*) from cominfo").Int(0), rows);
  }
}

TEST_F(OldStores, RecordsGetTheIndexesTheListingsReadByOnce) {
  RunStart();
  // The steps run twice, so a step that added its indexes again would show up as extra or doubled
  // entries.
  RunStart();
  // Each index is listed with its columns joined by commas, leaving out the identity index checked
  // above.
  auto indexes = stores().OpenCompanyQuery(
      "select il.name, group_concat(ii.name) from pragma_index_list('cominfo') il, "
      "pragma_index_info(il.name) ii where il.name <> 'cominfo_identity' group by il.name "
      "order by il.name");
  std::vector<std::string> found;
  for (; !indexes.Eof(); indexes.Next()) {
    found.push_back(indexes.Text(0) + "(" + indexes.Text(1) + ")");
  }
  EXPECT_EQ(found,
            (std::vector<std::string>{"cominfo_engine(engineid)", "cominfo_fav(favid)",
                                      "cominfo_loaddate(loaddate)", "cominfo_seen(engineid)"}));
}

// A default StoreFixture gives fresh stores. The same steps as RunStart must leave both dumps
// exactly as they were.
TEST(FreshStores, AreAlreadyCurrentSoAStartChangesNothing) {
  test::StoreFixture fixture;
  auto& stores = fixture.Stores();
  const std::string engineBefore = test::DumpStore(stores.Db(StoreId::Engine));
  const std::string companyBefore = test::DumpStore(stores.Db(StoreId::Company));
  UpgradeSchema(stores);
  AddEngineStoreColumns(stores);
  AddCompanyStoreColumns(stores);
  AddRecordIdentityIndex(stores);
  AddListingIndexes(stores);
  AddRecordTally(stores);
  AddExtraFieldCaptions(stores);
  AddEngineCheckTable(stores);
  AddMailMergeTables(stores);
  AddFailedPageTable(stores);
  EXPECT_EQ(test::DumpStore(stores.Db(StoreId::Engine)), engineBefore);
  EXPECT_EQ(test::DumpStore(stores.Db(StoreId::Company)), companyBefore);
}

}  // namespace
}  // namespace qorvane::store
