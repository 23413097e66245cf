// The records each engine and folder holds, kept by triggers while records are stored,
// moved and deleted, and made for stores that lack it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/RecordTally.h"
#include "support/StoreFixture.h"

namespace qorvane::store {
namespace {

// Tallies are read from and checked against the company store of a fixture that each test gets
// afresh.
class RecordTallies : public ::testing::Test {
 protected:
  Stores& stores() { return fixture_.Stores(); }
  const Database& company() { return stores().Db(StoreId::Company); }

  void Run(const std::string& sql) { company().Exec(sql); }

  // Every engine's and folder's tally against a count of its records.
  void ExpectTallyMatchesRecords(const std::string& step) {
    // The trace names the step, so a failure says which statement broke the tally.
    SCOPED_TRACE(step);
    // For both kinds and every id from 0 to 4, the tally has to equal a live count(*). Id 0 covers
    // records outside any folder (favid 0); ids no record uses have to read 0 as well.
    for (const auto& [kind, column] :
         {std::pair{TallyKind::Engine, "engineid"}, std::pair{TallyKind::Folder, "favid"}}) {
      for (std::int64_t id = 0; id <= 4; ++id) {
        const std::int64_t counted =
            company()
                .Open(std::string("select count(*) from cominfo where ") + column + " = ?",
                      std::vector<SqlValue>{id})
                .Int(0);
        EXPECT_EQ(TalliedRecords(company(), kind, id), counted) << column << " " << id;
      }
    }
  }

  // Concatenates the create SQL of every object named cominfo_tally*, in name order, so that a
  // fresh and an upgraded store can be compared as text.
  std::string TallySchema() {
    std::string sql;
    for (Query query = company().Open(
             "select sql from sqlite_master where name like 'cominfo_tally%' order by name");
         !query.Eof(); query.Next()) {
      sql += query.Text(0) + "\n";
    }
    return sql;
  }

  test::StoreFixture fixture_{false};
};

TEST_F(RecordTallies, FollowEveryRecordStoredMovedAndDeleted) {
  // Each step is one statement followed by a full check. Records with null engineid and favid fall
  // under no id, and the "seen again" step changes unrelated columns, which must leave every tally
  // as it was.
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"stored",
       "insert into cominfo(name, engineid, favid) values ('a', 1, 0), ('b', 1, 0), "
       "('c', 2, 0), ('d', 3, 0)"},
      {"stored without a folder or engine", "insert into cominfo(name, favid) values ('e', null)"},
      {"put into folders", "update cominfo set favid = 2 where name in ('a', 'c')"},
      {"moved", "update cominfo set favid = 4 where name = 'a'"},
      {"seen again", "update cominfo set lastseen = '2026-01-01 00:00:00', tel = '1'"},
      {"engine changed", "update cominfo set engineid = 3 where name = 'b'"},
      {"one deleted", "delete from cominfo where name = 'c'"},
      {"an engine cleared", "delete from cominfo where engineid = 3"},
      {"all deleted", "delete from cominfo"},
  };
  for (const auto& [step, sql] : steps) {
    Run(sql);
    ExpectTallyMatchesRecords(step);
  }
}

TEST_F(RecordTallies, AreMadeForStoresWithoutThemExactlyAsAFreshStoreHasThem) {
  const std::string freshSchema = TallySchema();
  ASSERT_FALSE(freshSchema.empty());
  fixture_.Remake(StoreId::Company, {test::TestDataFile("stores/cominfo-3.4.sql")});
  Run("insert into cominfo(name, engineid, favid) values ('a', 1, 2), ('b', 1, 0), ('c', 2, 2)");
  // Before AddRecordTally the older store has no tally at all: nullopt, not 0.
  EXPECT_EQ(TalliedRecords(company(), TallyKind::Engine, 1), std::nullopt);
  // Builds the same objects as a fresh store and counts the three records that are already there.
  AddRecordTally(stores());
  EXPECT_EQ(TallySchema(), freshSchema);
  ExpectTallyMatchesRecords("an older store");

  // A table cominfo made anew loses its triggers: the next start counts again.
  Run("drop table cominfo; create table cominfo(id integer primary key, name text, "
      "engineid integer, favid integer default 0)");
  Run("insert into cominfo(name, engineid) values ('z', 4)");
  EXPECT_EQ(TalliedRecords(company(), TallyKind::Engine, 4), std::nullopt);
  // The dropped table lost its triggers; running AddRecordTally again restores them and counts the
  // new record.
  AddRecordTally(stores());
  ExpectTallyMatchesRecords("cominfo made anew");
}

}  // namespace
}  // namespace qorvane::store
