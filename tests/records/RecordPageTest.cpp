// One page of a listing: which records, their running numbers and columns, the page label
// and where the paging commands lead.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "records/RecordPage.h"
#include "records/StoredRecords.h"
#include "support/StoreFixture.h"

namespace qorvane::records {
namespace {

class RecordPages : public ::testing::Test {
 protected:
  RecordPage Read(const RecordSource& source, int page, int pageSize) {
    // Reads straight from the company database rather than through the Stores wrapper.
    return ReadRecordPage(fixture_.Stores().Db(store::StoreId::Company), source, page, pageSize);
  }

  // Five records of engine 7 between records of engine 8, so its ids are not consecutive.
  void StoreFiveOfEngineSeven() {
    // The stores alternate between engines, so no two records of engine 7 are stored one after the
    // other.
    for (int i = 1; i <= 5; ++i) {
      test::Store(fixture_.Stores(), {.name = "七" + std::to_string(i), .engineId = 7});
      test::Store(fixture_.Stores(), {.name = "八" + std::to_string(i), .engineId = 8});
    }
  }

  // Column 0 holds the running number and column 1 the name.
  static std::vector<std::string> NumbersAndNames(const RecordPage& page) {
    std::vector<std::string> shown;
    for (const auto& row : page.rows) {
      shown.push_back(row[0] + " " + row[1]);
    }
    return shown;
  }

  ::qorvane::test::StoreFixture fixture_{false};
};

TEST_F(RecordPages, PagesOfAnEngineNumberItsRecordsInIdOrderAndLeadToTheirNeighbours) {
  StoreFiveOfEngineSeven();
  // Five records at two per page give three pages. Page 9 is clamped to 3 and page 0 to 1.
  // Numbering continues across pages, so page 2 starts at 3. A nullopt target means that command
  // is disabled: page 1 has no first or previous, and page 3 has no next or last.
  const struct {
    int asked;
    int shown;
    std::vector<std::string> rows;
    PageTargets targets;
  } cases[] = {
      {1, 1, {"1 七1", "2 七2"}, {std::nullopt, std::nullopt, 2, 3}},
      {2, 2, {"3 七3", "4 七4"}, {1, 1, 3, 3}},
      {3, 3, {"5 七5"}, {1, 2, std::nullopt, std::nullopt}},  // the short last page
      {9, 3, {"5 七5"}, {1, 2, std::nullopt, std::nullopt}},  // beyond the last
      {0, 1, {"1 七1", "2 七2"}, {std::nullopt, std::nullopt, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.asked));
    const RecordPage page = Read(RecordSource::Engine(7), c.asked, 2);
    EXPECT_EQ(page.page, c.shown);
    EXPECT_EQ(page.pageCount, 3);
    EXPECT_EQ(page.recordCount, 5);
    EXPECT_EQ(page.Label(), "第 " + std::to_string(c.shown) + "/3 页");
    EXPECT_EQ(NumbersAndNames(page), c.rows);
    EXPECT_EQ(page.targets.first, c.targets.first);
    EXPECT_EQ(page.targets.previous, c.targets.previous);
    EXPECT_EQ(page.targets.next, c.targets.next);
    EXPECT_EQ(page.targets.last, c.targets.last);
  }
}

TEST_F(RecordPages, AnEmptySourceIsPageOneOfNoneWithEveryCommandDisabled) {
  StoreFiveOfEngineSeven();
  // Engine 9 and folder 4 have no records, even though engine 7's records exist.
  for (const RecordSource& source : {RecordSource::Engine(9), RecordSource::Folder(4)}) {
    const RecordPage page = Read(source, 1, 200);
    EXPECT_TRUE(page.rows.empty());
    EXPECT_EQ(page.recordCount, 0);
    // An empty source still reports page 1 but a page count of 0, so the label reads 1/0.
    EXPECT_EQ(page.Label(), "第 1/0 页");
    EXPECT_EQ(RecordCountText(page.recordCount), "共找到 [0] 条记录");
    EXPECT_FALSE(page.targets.first || page.targets.previous || page.targets.next ||
                 page.targets.last);
  }
}

TEST_F(RecordPages, PageSizeTwoHundredWithFourHundredAndOneRecordsEndsWithRecord401) {
  for (int i = 0; i < 401; ++i) {
    test::Store(fixture_.Stores(), {.name = "n" + std::to_string(i)});
  }
  // 401 records at 200 per page need three pages, and the third holds only record 401. Its name is
  // n400 because the names count from 0.
  const RecordPage page = Read(RecordSource::Engine(1), 3, 200);
  EXPECT_EQ(page.pageCount, 3);
  ASSERT_EQ(page.rows.size(), 1U);
  EXPECT_EQ(page.rows[0][0], "401");
  EXPECT_EQ(page.rows[0][1], "n400");
  EXPECT_EQ(RecordCountText(page.recordCount), "共找到 [401] 条记录");
}

TEST_F(RecordPages, RowsHoldTheResultColumnsInTheirOrderWithNullAsEmptyText) {
  // Fills every listed column of one row, with favid 3 and engineid 6, and reads it back through
  // folder 3.
  fixture_.Stores().Exec(
      store::StoreId::Company,
      "insert into cominfo(id, name, tel, fax, address, postcode, lxr, zw, mobile, jyfw, email, "
      "url, jj, notefrom, engineid, favid, cs1, cs2, cs3, cs4, cs5, cs6, cs7) values(41, 'name', "
      "'tel', 'fax', 'address', 'postcode', 'lxr', 'zw', 'mobile', 'jyfw', 'email', 'url', 'jj', "
      "'notefrom', 6, 3, 'cs1', 'cs2', 'cs3', 'cs4', 'cs5', 'cs6', 'cs7')",
      {});
  const RecordPage page = Read(RecordSource::Folder(3), 1, 200);
  ASSERT_EQ(page.rows.size(), 1U);
  // A row starts with the running number and then the result columns. The engine id "6" is
  // followed by the record id "41". The last column, never written, shows NULL as empty text.
  EXPECT_EQ(page.rows[0], (std::vector<std::string>{
                              "1",      "name", "tel",   "fax", "address", "postcode", "lxr", "zw",
                              "mobile", "jyfw", "email", "url", "jj",      "notefrom", "6",   "41",
                              "cs1",    "cs2",  "cs3",   "cs4", "cs5",     "cs6",      "cs7", ""}));
  EXPECT_EQ(kResultColumns[13].caption, "来源");
}

TEST_F(RecordPages, CountsTheRecordsThemselvesInAStoreThatKeepsNoTally) {
  StoreFiveOfEngineSeven();
  // With the insert trigger dropped, the sixth record of engine 7 is stored without updating the
  // tally. The count of 6 can only come from counting the records themselves.
  fixture_.Stores().Db(store::StoreId::Company).Exec("drop trigger cominfo_tally_insert");
  test::Store(fixture_.Stores(), {.name = "七6", .engineId = 7});
  const RecordPage page = Read(RecordSource::Engine(7), 3, 2);
  EXPECT_EQ(page.recordCount, 6);
  // Page 3 at two per page holds the fifth and sixth records.
  EXPECT_EQ(NumbersAndNames(page), (std::vector<std::string>{"5 七5", "6 七6"}));
}

TEST_F(RecordPages, RefusesAPageSizeBelowOne) {
  // A page size of 0 is refused with std::invalid_argument before any rows are read.
  EXPECT_THROW(Read(RecordSource::Engine(7), 1, 0), std::invalid_argument);
}

}  // namespace
}  // namespace qorvane::records
