// The pages a search gave up on, kept in the company store until fetched: recorded, replaced,
// forgotten and listed on real stores, and added to older stores at start-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/EngineCatalogue.h"
#include "store/FailedPages.h"
#include "store/SchemaUpgrade.h"
#include "support/StoreFixture.h"

namespace qorvane::store {
namespace {

// Gives a failure with status 503, 3 tries, company kind and no error text; the tests change only
// what they check.
FailedPage Page(int engineId, const std::string& address, const std::string& failedAt,
                FailedPageKind kind = FailedPageKind::Company) {
  FailedPage page;
  page.engineId = engineId;
  page.address = address;
  page.kind = kind;
  page.status = 503;
  page.tries = 3;
  page.failedAt = failedAt;
  return page;
}

// Engine and address of each page, in the order given.
std::vector<std::string> Keys(const std::vector<FailedPage>& pages) {
  std::vector<std::string> keys;
  for (const FailedPage& page : pages) {
    // The engine id and address are joined with a space to form the key "engine address".
    keys.push_back(std::to_string(page.engineId) + " " + page.address);
  }
  return keys;
}

// Every column of a table with its declared type, NOT NULL and key position.
std::string TableShape(const Database& db, const std::string& table) {
  std::string shape;
  for (Query columns = db.Open("select name, type, \"notnull\", pk from pragma_table_info(?)",
                               std::vector<SqlValue>{table});
       !columns.Eof(); columns.Next()) {
    // Each column becomes "name type notnull pk;", so two shapes are equal only when every column
    // matches in the same order.
    shape += columns.Text(0) + " " + columns.Text(1) + " " + columns.Text(2) + " " +
             columns.Text(3) + ";";
  }
  return shape;
}

class FailedPages : public ::testing::Test {
 protected:
  Stores& stores() { return fixture_.Stores(); }

  test::StoreFixture fixture_;
};

TEST_F(FailedPages, ARecordedPageListsWithEveryValueAndASecondRecordReplacesIt) {
  // The address holds quotes, non-ASCII text and a comment dash. Listing it back unchanged checks
  // that it survives the round trip intact.
  FailedPage page = Page(9001, "http://site.example/list?p=2&q='甲' or 1=1 --",
                         "2026-03-01 10:00:00", FailedPageKind::List);
  // Status 0 together with an error text stands for a failure that got no HTTP status.
  page.status = 0;
  page.error = "Connection refused";
  RecordFailedPage(stores(), page);
  std::vector<FailedPage> listed = ListFailedPages(stores());
  ASSERT_EQ(listed.size(), 1U);
  EXPECT_EQ(listed[0].engineId, 9001);
  EXPECT_EQ(listed[0].address, page.address);
  EXPECT_EQ(listed[0].kind, FailedPageKind::List);
  EXPECT_EQ(listed[0].status, 0);
  EXPECT_EQ(listed[0].error, "Connection refused");
  EXPECT_EQ(listed[0].tries, 3);
  EXPECT_EQ(listed[0].failedAt, "2026-03-01 10:00:00");

  // The same engine and address: the last failure is what is kept.
  FailedPage again = Page(9001, page.address, "2026-03-02 08:30:00");
  // again keeps Page's company kind and empty error. After recording, these replace the List kind
  // and error text, so a second record overwrites every value, not just the time.
  again.status = 429;
  again.tries = 5;
  RecordFailedPage(stores(), again);
  // The same address under another engine is a page of its own.
  RecordFailedPage(stores(), Page(9002, page.address, "2026-03-01 09:00:00"));
  listed = ListFailedPages(stores());
  // Two rows: the 9001 page was replaced, and the 9002 page is separate because the key is engine
  // plus address.
  ASSERT_EQ(listed.size(), 2U);
  EXPECT_EQ(listed[0].engineId, 9001);
  EXPECT_EQ(listed[0].kind, FailedPageKind::Company);
  EXPECT_EQ(listed[0].status, 429);
  EXPECT_EQ(listed[0].error, "");
  EXPECT_EQ(listed[0].tries, 5);
  EXPECT_EQ(listed[0].failedAt, "2026-03-02 08:30:00");
  EXPECT_EQ(listed[1].engineId, 9002);
}

TEST_F(FailedPages, ListsByEngineThenTimeThenAddressForAllOrOneEngine) {
  RecordFailedPage(stores(), Page(9003, "http://c/1", "2026-03-01 10:00:00"));
  RecordFailedPage(stores(), Page(9001, "http://a/b", "2026-03-02 10:00:00"));
  RecordFailedPage(stores(), Page(9001, "http://a/z", "2026-03-01 10:00:00"));
  RecordFailedPage(stores(), Page(9001, "http://a/a", "2026-03-02 10:00:00"));
  RecordFailedPage(stores(), Page(10, "http://d/1", "2026-03-05 10:00:00"));
  // Engines sort numerically (10 before 9001), then by failure time, then by address. a/z failed
  // earlier, so it precedes a/a and a/b, which tie on time and fall back to address order.
  EXPECT_EQ(Keys(ListFailedPages(stores())),
            (std::vector<std::string>{"10 http://d/1", "9001 http://a/z", "9001 http://a/a",
                                      "9001 http://a/b", "9003 http://c/1"}));
  EXPECT_EQ(Keys(ListFailedPages(stores(), 9001)),
            (std::vector<std::string>{"9001 http://a/z", "9001 http://a/a", "9001 http://a/b"}));
  // An engine without pages gives an empty list, not an error.
  EXPECT_TRUE(ListFailedPages(stores(), 9002).empty());
}

TEST_F(FailedPages, ForgettingTakesOffThatEnginesPageAloneAndAnUnlistedPageIsNoError) {
  RecordFailedPage(stores(), Page(9001, "http://a/1", "2026-03-01 10:00:00"));
  RecordFailedPage(stores(), Page(9001, "http://a/2", "2026-03-01 10:00:00"));
  RecordFailedPage(stores(), Page(9002, "http://a/1", "2026-03-01 10:00:00"));
  // Only the 9001 page at that address goes; 9002's page at the same address stays.
  ForgetFailedPage(stores(), 9001, "http://a/1");
  EXPECT_EQ(Keys(ListFailedPages(stores())),
            (std::vector<std::string>{"9001 http://a/2", "9002 http://a/1"}));
  // Forgetting the same pair again, or a pair that was never recorded, raises nothing and leaves
  // both rows.
  ForgetFailedPage(stores(), 9001, "http://a/1");
  ForgetFailedPage(stores(), 9003, "http://a/2");
  EXPECT_EQ(ListFailedPages(stores()).size(), 2U);
}

TEST_F(FailedPages, ADeletedEngineTakesItsPagesOffTheList) {
  RecordFailedPage(stores(), Page(9001, "http://a/1", "2026-03-01 10:00:00"));
  RecordFailedPage(stores(), Page(9002, "http://a/1", "2026-03-01 10:00:00"));
  // Deleting an engine through the catalogue also clears its pages from the company store.
  DeleteEngine(stores(), 9001);
  EXPECT_EQ(Keys(ListFailedPages(stores())), std::vector<std::string>{"9002 http://a/1"});
}

TEST_F(FailedPages, StoreErrorsReachTheCaller) {
  // With the company store read-only, recording and forgetting both throw StoreError rather than
  // failing silently.
  fixture_.SetReadOnly(StoreId::Company, true);
  EXPECT_THROW(RecordFailedPage(stores(), Page(9001, "http://a/1", "2026-03-01 10:00:00")),
               StoreError);
  EXPECT_THROW(ForgetFailedPage(stores(), 9001, "http://a/1"), StoreError);
  fixture_.SetReadOnly(StoreId::Company, false);
  stores().Exec(StoreId::Company, "drop table failedpage", {});
  // Once the table is gone, listing throws instead of returning an empty list.
  EXPECT_THROW(ListFailedPages(stores()), StoreError);
}

TEST_F(FailedPages, AnOlderStoreGetsTheTableAFreshOneHasAtStartUp) {
  // The shape a fresh fixture store has is the reference the upgrade has to reproduce.
  const std::string fresh = TableShape(stores().Db(StoreId::Company), "failedpage");
  ASSERT_NE(fresh, "");
  // Rebuilds the company store from an older script that has no failedpage table.
  fixture_.Remake(StoreId::Company, {test::TestDataFile("stores/cominfo-3.4.sql")});
  ASSERT_FALSE(stores().TableExists(StoreId::Company, "failedpage"));
  AddFailedPageTable(stores());
  EXPECT_EQ(TableShape(stores().Db(StoreId::Company), "failedpage"), fresh);
  RecordFailedPage(stores(), Page(9001, "http://a/1", "2026-03-01 10:00:00"));
  AddFailedPageTable(stores());  // a later start leaves it, rows and all
  EXPECT_EQ(ListFailedPages(stores()).size(), 1U);
}

TEST(FailedPagesText, SaysHowManyPagesFailed) {
  // The count is put in front of the same fixed text for 1 and for 23 alike.
  EXPECT_EQ(FailedPagesText(1), "1 个页面下载失败");
  EXPECT_EQ(FailedPagesText(23), "23 个页面下载失败");
}

}  // namespace
}  // namespace qorvane::store
