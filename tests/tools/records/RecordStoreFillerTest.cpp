// The synthetic record store: the counts asked for, a fifth of the names repeated, every
// text whole, dates over one year, and the same store for the same seed.

#include <gtest/gtest.h>

#include <string>

#include "support/StoreDump.h"
#include "support/StoreFixture.h"
#include "tools/records/RecordStoreFiller.h"

namespace qorvane::generator {
namespace {

using store::StoreId;

// A run small enough for a unit test. The count checks below rely on these numbers: 5000 records,
// 40 engines and 12 folders.
FillOptions SmallRun(std::uint64_t seed = 1) {
  FillOptions options;
  options.records = 5000;
  options.engines = 40;
  options.folders = 12;
  options.seed = seed;
  return options;
}

// Returns the first column of the query's first row as an integer, which suits the single-value
// count and max queries below.
std::int64_t Count(const store::Stores& stores, StoreId store, const std::string& sql) {
  return stores.OpenQuery(store, sql).Int(0);
}

class RecordStoreFiller : public ::testing::Test {
 protected:
  // The fixture's connections stay open beside the filler's, as another reader's would.
  FillSummary Fill(const FillOptions& options) {
    return FillRecordStores(fixture_.AppDir(), options);
  }
  const store::Stores& stores() { return fixture_.Stores(); }
  // Built with its defaults, so both stores start with their schema and shipped rows before any
  // fill.
  test::StoreFixture fixture_;
};

TEST_F(RecordStoreFiller, AddsTheRecordsEnginesAndFoldersAskedFor) {
  // Counts are taken before the fill, so the test checks growth of exactly 40 engines and 12
  // folders over the shipped rows.
  const std::int64_t shippedEngines =
      Count(stores(), StoreId::Engine, "select count(*) from engine");
  const std::int64_t shippedFolders = Count(stores(), StoreId::Company, "select count(*) from fav");
  const FillSummary summary = Fill(SmallRun());
  EXPECT_EQ(summary.records, 5000U);
  EXPECT_EQ(Count(stores(), StoreId::Company, "select count(*) from cominfo"), 5000);
  EXPECT_EQ(Count(stores(), StoreId::Engine, "select count(*) from engine"), shippedEngines + 40);
  EXPECT_EQ(Count(stores(), StoreId::Company, "select count(*) from fav"), shippedFolders + 12);

  // Every record belongs to a new engine, whose records count is right and whose list
  // pages are all done.
  EXPECT_EQ(Count(stores(), StoreId::Company,
                  "select count(distinct engineid) from cominfo where engineid >= " +
                      std::to_string(summary.largestEngineId)),
            40);
  // Engines whose id is at least summary.largestEngineId are taken as the ones the fill added, as
  // in the distinct-engine count above.
  for (store::Query engine = stores().OpenMainQuery(
           "select id, resultcount, pagecount, wcpage, zt from engine where id >= ?",
           {std::int64_t{summary.largestEngineId}});
       !engine.Eof(); engine.Next()) {
    // Each new engine's resultcount must equal the records actually stored under its id.
    EXPECT_EQ(Count(stores(), StoreId::Company,
                    "select count(*) from cominfo where engineid=" + engine.Text("id")),
              engine.Int("resultcount"));
    EXPECT_EQ(engine.Int("pagecount"), engine.Int("wcpage"));
    EXPECT_EQ(engine.Int("zt"), 3);
  }
  // The largest site holds the most records; the keyword engines sit under no category.
  EXPECT_EQ(Count(stores(), StoreId::Engine, "select max(resultcount) from engine"),
            static_cast<std::int64_t>(summary.largestEngineRecords));
  // More than 250 records, a twentieth of the 5000.
  EXPECT_GT(summary.largestEngineRecords, 5000U / 20);
  EXPECT_EQ(Count(stores(), StoreId::Engine,
                  "select count(*) from engine where bz=1 and (dq<>0 or hy<>0) and id >= " +
                      std::to_string(summary.largestEngineId)),
            0);
  // Filed records sit in the new folders.
  EXPECT_EQ(
      Count(stores(), StoreId::Company,
            "select count(*) from cominfo where favid<>0 and favid not in (select ID from fav)"),
      0);
  // Matching summary.filed against the favid count ties the summary to what was written.
  EXPECT_EQ(Count(stores(), StoreId::Company, "select count(*) from cominfo where favid<>0"),
            static_cast<std::int64_t>(summary.filed));
  EXPECT_GT(summary.filed, 0U);
}

TEST_F(RecordStoreFiller, RepeatsAFifthOfTheNamesAndKeepsEachRecordsIdentityItsOwn) {
  const FillSummary summary = Fill(SmallRun());
  const std::int64_t distinct =
      Count(stores(), StoreId::Company, "select count(distinct name) from cominfo");
  // Each row past the first with a given name counts once: 4000 distinct names among 5000 rows
  // would mean 1000 duplicates.
  EXPECT_EQ(5000 - distinct, static_cast<std::int64_t>(summary.duplicateNames));
  // The tolerance allows 900 to 1100 duplicates.
  EXPECT_NEAR(static_cast<double>(summary.duplicateNames) / 5000, 0.2, 0.02);
  // Repeated names must still differ in engine or source page, so no two records share all three
  // values.
  EXPECT_EQ(Count(stores(), StoreId::Company,
                  "select count(*) from (select distinct engineid, notefrom, name from cominfo)"),
            5000);
}

TEST_F(RecordStoreFiller, KeepsEveryTextWholeAndTheDatesWithinAYear) {
  Fill(SmallRun());
  const char* columns[] = {"name", "lxr",     "zw",       "jyfw",  "tel", "mobile",
                           "fax",  "address", "postcode", "email", "url", "notefrom"};
  for (const char* column : columns) {
    // A maximum length above zero shows that at least one record holds text in the column. The
    // column name is printed on failure.
    EXPECT_GT(Count(stores(), StoreId::Company,
                    "select max(length(" + std::string(column) + ")) from cominfo"),
              0)
        << column;
  }
  // Texts that end in a fixed way end so in every record: nothing was cut from them.
  const struct {
    const char* column;
    const char* ending;
  } endings[] = {{"email", "%.com"}, {"url", "%.com/"}, {"notefrom", "%.html"}};
  // Empty values are exempt. Every non-empty value must match its suffix under LIKE's % wildcard.
  for (const auto& e : endings) {
    EXPECT_EQ(Count(stores(), StoreId::Company,
                    "select count(*) from cominfo where " + std::string(e.column) + " <> '' and " +
                        e.column + " not like '" + e.ending + "'"),
              0)
        << e.column;
  }
  // Names are Chinese, and all of them hold in CP936 without a "?".
  EXPECT_EQ(Count(stores(), StoreId::Company,
                  "select count(*) from cominfo where name like '%公司' or name like '%厂'"),
            5000);
  const store::Query dates = stores().OpenCompanyQuery(
      "select min(loaddate), max(loaddate), sum(lastseen < loaddate), sum(lastseen > loaddate),"
      " max(lastseen) from cominfo");
  // Timestamps are compared as text, which orders these fixed-width forms by time. The earliest
  // load time is fixed, and the latest falls on or after the last expected day.
  EXPECT_EQ(dates.Text(0), "2025-12-01 00:00:00");
  EXPECT_GE(dates.Text(1), "2026-11-30");
  // No lastseen precedes its loaddate, at least one is later, and none passes the upper bound.
  EXPECT_EQ(dates.Int(2), 0);
  EXPECT_GT(dates.Int(3), 0);
  EXPECT_LE(dates.Text(4), "2026-12-01 00:00:00");
}

TEST_F(RecordStoreFiller, TheSameSeedMakesTheSameStore) {
  Fill(SmallRun(7));
  const std::string first = test::DumpStore(stores().Db(StoreId::Company)) +
                            test::DumpStore(stores().Db(StoreId::Engine));
  // A second fixture has its own temporary folder, so the repeated run starts from freshly made
  // stores.
  test::StoreFixture other;
  FillRecordStores(other.AppDir(), SmallRun(7));
  EXPECT_EQ(test::DumpStore(other.Stores().Db(StoreId::Company)) +
                test::DumpStore(other.Stores().Db(StoreId::Engine)),
            first);
  test::StoreFixture differentSeed;
  FillRecordStores(differentSeed.AppDir(), SmallRun(8));
  // For the different seed, only the company dumps are compared.
  EXPECT_NE(test::DumpStore(differentSeed.Stores().Db(StoreId::Company)),
            test::DumpStore(stores().Db(StoreId::Company)));
}

TEST_F(RecordStoreFiller, RefusesAStoreThatHoldsRecords) {
  Fill(SmallRun());
  // The second fill, on a store that already holds records, must throw StoreError, and the
  // unchanged count shows it wrote no records.
  EXPECT_THROW(Fill(SmallRun()), store::StoreError);
  EXPECT_EQ(Count(stores(), StoreId::Company, "select count(*) from cominfo"), 5000);
}

}  // namespace
}  // namespace qorvane::generator
