/*
 * Tests ResultBuffer on fixture stores that already hold engines 1 and 2. SaveCompany splits
 * '^'-separated fields into one row per index, and SaveSearchResults writes the buffered rows to
 * cominfo and engine progress to the engine table. A FixedClock keeps load and last-seen dates
 * predictable. The tests cover texts stored whole and each row written once. They also cover a
 * record met again being refreshed rather than twinned, matching records kept under older cuts,
 * and rows and progress staying unwritten while the company store is read-only.
 */
#include <gtest/gtest.h>

#include "harvest/search/ResultBuffer.h"
#include "support/StoreFixture.h"

namespace qorvane::harvest {
namespace {

// Now returns whatever the test last put in time, which starts at the system_clock epoch.
class FixedClock : public Clock {
 public:
  std::chrono::system_clock::time_point Now() const override { return time; }
  std::chrono::system_clock::time_point time{};
};

class Results : public ::testing::Test {
 protected:
  // Both engines start with no progress and a page count of 1, so each test can load and compare
  // them.
  Results() {
    stores().ExecSQL(store::StoreId::Engine,
                     "insert into engine(id, name, zt, resultcount, wcpage, PageIndex, pagecount) "
                     "values(1, 'a', 0, 0, 0, 0, 1), (2, 'b', 0, 0, 0, 0, 1)");
  }

  // Puts engines 1 and 2 in that order, so engine 1 is at position 0 and engine 2 at position 1.
  // LoadEngine's result is dereferenced directly, so both rows from the constructor must exist.
  store::EngineList Engines(bool keywordList) {
    store::EngineList list(keywordList);
    for (int id : {1, 2}) {
      list.Append(*store::LoadEngine(stores(), id, keywordList, ""));
    }
    return list;
  }

  // highest is the last engine position whose progress may be written; the progress test shows
  // that with 0, position 1 stays unwritten.
  SaveOutcome Save(store::EngineList& engines, int highest) {
    return buffer_.SaveSearchResults(stores(), engines, highest, clock_, {});
  }

  // Only name and tel are set, and index 0 takes each field whole when it has no '^'.
  void Add(const std::string& name, const std::string& page, int engineId,
           const std::string& tel = "") {
    Company company;
    company.name = name;
    company.tel = tel;
    buffer_.SaveCompany(company, 0, page, engineId);
  }

  std::int64_t Count(const std::string& sql) { return stores().OpenCompanyQuery(sql).Int(0); }
  store::Stores& stores() { return fixture_.Stores(); }

  test::StoreFixture fixture_{false};
  ResultBuffer buffer_;
  FixedClock clock_;
};

// Index k takes the kth '^'-separated value of each field and of the source. A field with fewer
// values gives an empty cell: tel has two, so row 2's is empty. The number column counts from 1,
// so index 2 shows "3".
TEST_F(Results, RowsTakeTheKthValueOfEveryField) {
  Company company;
  company.name = "甲^乙^丙";
  company.tel = "1^2";
  company.cs[7] = "x^y^z";
  for (int k = 0; k < 3; ++k) {
    buffer_.SaveCompany(company, k, "http://a/1.htm^http://a/2.htm", 7);
  }
  const auto& rows = buffer_.Rows();
  ASSERT_EQ(rows.size(), 3U);
  EXPECT_EQ(rows[2].cells[kColNumber], "3");
  EXPECT_EQ(rows[1].cells[kColName], "乙");
  EXPECT_EQ(rows[1].cells[kColTel], "2");
  EXPECT_EQ(rows[2].cells[kColTel], "");
  EXPECT_EQ(rows[2].cells[kColExtra1 + 7], "z");
  EXPECT_EQ(rows[0].cells[kColSource], "http://a/1.htm");
  EXPECT_EQ(rows[0].cells[kColEngineId], "7");
  EXPECT_EQ(ResultColumnCaptions()[kColRecordId], "流水号ID");
  EXPECT_EQ(ResultColumnCaptions()[kColExtra1 + 7], "附加8");
}

// The 161-byte name (one ASCII byte plus 80 two-byte characters) reads back unchanged. The
// repeated Save finds nothing new, so a final count of 2 shows that each row is written exactly
// once.
TEST_F(Results, SavingKeepsTheNameWholeAndWritesEveryRowExactlyOnce) {
  clock_.time = std::chrono::system_clock::from_time_t(0);
  Company company;
  std::string longName;
  for (int i = 0; i < 80; ++i) {
    longName += "名";
  }
  company.name = "x" + longName;  // 161 CP936 bytes
  buffer_.SaveCompany(company, 0, "http://a/", 1);
  auto engines = Engines(false);
  Save(engines, -1);
  Save(engines, -1);  // nothing new: nothing written again
  company.name = "second";
  buffer_.SaveCompany(company, 0, "http://a/", 1);
  Save(engines, -1);
  EXPECT_EQ(Count("select count(*) from cominfo"), 2);
  const auto stored = stores().OpenCompanyQuery("select name, loaddate from cominfo where id=1");
  EXPECT_EQ(stored.Text("name"), "x" + longName);
  EXPECT_EQ(stored.Text("loaddate"), LoadDateText(clock_.time));
  buffer_.Clear();
  EXPECT_EQ(buffer_.Count(), 0U);
}

// Texts far past usual column sizes, such as the 9000-byte jj and cs1 and the 313-byte source,
// come back from cominfo byte for byte.
TEST_F(Results, EveryTextIsStoredWhole) {
  const std::string chinese60 = [] {
    std::string text;
    for (int i = 0; i < 60; ++i) {
      text += "路";
    }
    return text;
  }();
  Company company;
  company.name = "武汉市诚邦邦电子科技股份有限公司";
  company.tel = "0755-12345678，0755-87654321";
  company.address = chinese60;
  company.postcode = "12345678901";
  company.email = "a" + std::string(40, 'b');
  company.jj = std::string(9000, 'j');
  company.cs[0] = std::string(9000, 'c');
  const std::string source = "http://a.com/" + std::string(300, 'p');
  buffer_.SaveCompany(company, 0, source + "^http://a.com/2.htm", 1);
  // A second page whose address shares the first 200 bytes of the first one's.
  company.name = "second";
  // This source is the whole first source plus one byte; a second cominfo row shows that records
  // are not matched on a prefix of the address.
  buffer_.SaveCompany(company, 0, source + "2", 1);
  auto engines = Engines(false);
  Save(engines, -1);

  EXPECT_EQ(Count("select count(*) from cominfo"), 2);
  const auto stored = stores().OpenCompanyQuery("select * from cominfo where id=1");
  const std::vector<std::pair<std::string, std::string>> expected{
      {"name", "武汉市诚邦邦电子科技股份有限公司"},
      {"tel", "0755-12345678，0755-87654321"},
      {"address", chinese60},
      {"postcode", "12345678901"},
      {"email", "a" + std::string(40, 'b')},
      {"jj", std::string(9000, 'j')},
      {"cs1", std::string(9000, 'c')},
      {"notefrom", source},
  };
  for (const auto& [column, value] : expected) {
    EXPECT_EQ(stored.Text(column), value) << column;
  }
  EXPECT_EQ(stores().OpenCompanyQuery("select notefrom from cominfo where id=2").Text(0),
            source + "2");
  // The list shows what the store holds.
  EXPECT_EQ(buffer_.Rows()[0].cells[kColAddress], chinese60);
}

// Saving the category list with highest 0 writes engine 1's wcpage of 3 but leaves engine 2 at 0,
// even though it holds 5. The pagecount of 9 is not written there. The keyword save with highest 1
// writes pagecount and state for both positions.
TEST_F(Results, EngineProgressIsWrittenOnlyWhenChangedAndUpToTheHighestPosition) {
  auto category = Engines(false);
  category.Rows()[0].engine.wcpage = 3;
  category.Rows()[0].engine.PAGECOUNT = 9;
  category.Rows()[1].engine.wcpage = 5;
  Save(category, 0);
  const auto first = stores().OpenMainQuery("select wcpage, pagecount from engine where id=1");
  EXPECT_EQ(first.Int("wcpage"), 3);
  EXPECT_EQ(first.Int("pagecount"), 1);  // never in an engine-list search
  EXPECT_EQ(stores().OpenMainQuery("select wcpage from engine where id=2").Int(0), 0);

  auto keyword = Engines(true);
  keyword.Rows()[0].engine.PAGECOUNT = 9;
  keyword.Rows()[0].engine.zt = store::kStateSearching;
  keyword.Rows()[1].engine.PAGECOUNT = 1;
  keyword.Rows()[1].engine.zt = store::kStatePaused;
  Save(keyword, 1);
  EXPECT_EQ(stores().OpenMainQuery("select pagecount from engine where id=1").Int(0), 9);
  EXPECT_EQ(stores().OpenMainQuery("select pagecount from engine where id=2").Int(0), 1);
  EXPECT_EQ(stores().OpenMainQuery("select zt from engine where id=2").Int(0), store::kStatePaused);
}

// On day 0 the test stores 甲 from page 1 by engine 1; on day 1 (86400 s later) four rows arrive.
// Only the row with the same name, page and engine refreshes that record: it keeps loaddate day 0
// and takes the new lastseen and tel. The other three are added with day 1, and each query finds
// exactly one row.
TEST_F(Results, ARecordMetAgainIsRefreshedAndKeepsTheDateItWasFirstStored) {
  auto engines = Engines(false);
  clock_.time = std::chrono::system_clock::from_time_t(0);
  Add("甲", "http://a/1.htm", 1, "old");
  Save(engines, 1);
  buffer_.Clear();

  clock_.time = std::chrono::system_clock::from_time_t(86400);
  const struct {
    const char* name;
    const char* page;
    int engineId;
    bool refreshed;
  } cases[] = {
      {"甲", "http://a/1.htm", 1, true},   // the same record
      {"甲", "http://a/2.htm", 1, false},  // the same name on another page
      {"甲", "http://a/1.htm", 2, false},  // the same page harvested by another engine
      {"乙", "http://a/1.htm", 1, false},  // another company of the same page
  };
  for (const auto& c : cases) {
    Add(c.name, c.page, c.engineId, "new");
  }
  const SaveOutcome outcome = Save(engines, 1);
  ASSERT_FALSE(outcome.failed);
  EXPECT_EQ(outcome.StoredRows(), 4);
  EXPECT_EQ(outcome.storedByEngine.at(1).refreshed, 1);
  EXPECT_EQ(outcome.storedByEngine.at(1).added, 2);
  EXPECT_EQ(outcome.storedByEngine.at(2).added, 1);
  for (const auto& c : cases) {
    const auto stored = stores().OpenCompanyQuery(
        "select count(*), min(loaddate), min(lastseen), min(tel) from cominfo "
        "where name=? and notefrom=? and engineid=?",
        {std::string(c.name), std::string(c.page), std::int64_t{c.engineId}});
    EXPECT_EQ(stored.Int(0), 1) << c.name << c.page << c.engineId;
    EXPECT_EQ(stored.Text(1),
              LoadDateText(std::chrono::system_clock::from_time_t(c.refreshed ? 0 : 86400)));
    EXPECT_EQ(stored.Text(2), LoadDateText(clock_.time));
    EXPECT_EQ(stored.Text(3), "new");
  }
  // Each engine counts the records the store holds of it, in memory and in the store.
  EXPECT_EQ(engines.Rows()[0].engine.resultcount, 3);
  // Engine 1's 3 is the refreshed record plus its two added ones, not the four rows of this save;
  // engine 2 has its single added row.
  EXPECT_EQ(engines.Rows()[1].engine.resultcount, 1);
  EXPECT_EQ(stores().OpenMainQuery("select resultcount from engine where id=1").Int(0), 3);
}

// Rows 5 to 7 are written as an older store kept them. Row 5's name lacks its last character and
// its source is cut to 200 bytes. Row 6's name lacks two characters and keeps its short source,
// and row 7 keeps its name but holds a cut source. Each matching page refreshes its old row in
// place, so engine 1 shows 3 refreshed. The source-plus-"2" page and engine 2's 乙 are the only
// rows added, giving 5 in all.
TEST_F(Results, ARecordStoredUnderTheOldCutsIsMadeWholeInsteadOfGettingATwin) {
  const std::string name = "武汉市诚邦邦电子科技股份有限公司";  // 32 CP936 bytes
  const std::string oddName = "x" + name;                       // cut inside no character
  const std::string source = "http://a.com/" + std::string(200, 'p');
  const std::string shortSource = "http://a.com/1.htm";
  const std::string old = "2020-01-01 00:00:00";
  const struct {
    int id;
    std::string cutName, cutSource;  // as the old store holds the record
    std::string name, source;        // as the page shows it
  } cases[] = {
      {5, "武汉市诚邦邦电子科技股份有限公", source.substr(0, 200), name, source},
      {6, "x武汉市诚邦邦电子科技股份有限", shortSource, oddName, shortSource},
      {7, "乙", source.substr(0, 200), "乙", source + "/7"},
  };
  for (const auto& c : cases) {
    stores().Exec(store::StoreId::Company,
                  "insert into cominfo(id, engineid, name, notefrom, tel, loaddate) "
                  "values(?, 1, ?, ?, 'old', ?)",
                  {std::int64_t{c.id}, c.cutName, c.cutSource, old});
  }
  for (const auto& c : cases) {
    Add(c.name, c.source, 1, "new");
  }
  // A page whose address shares the first 200 bytes of the first one's is a record of its own.
  Add(name, source + "2", 1, "new");
  // Short texts were never cut: no record is taken for another's.
  Add("乙", source.substr(0, 200), 2, "new");
  auto engines = Engines(false);
  const SaveOutcome outcome = Save(engines, -1);
  ASSERT_FALSE(outcome.failed);
  EXPECT_EQ(outcome.storedByEngine.at(1).refreshed, 3);
  EXPECT_EQ(outcome.storedByEngine.at(1).added, 1);
  EXPECT_EQ(outcome.storedByEngine.at(2).added, 1);
  EXPECT_EQ(Count("select count(*) from cominfo"), 5);
  // One row under the whole name and source, with the old id and loaddate but the new tel, shows
  // that the cut record was rewritten rather than joined by a twin.
  for (const auto& c : cases) {
    const auto stored = stores().OpenCompanyQuery(
        "select count(*), min(id), min(loaddate), min(tel) from cominfo "
        "where engineid=1 and name=? and notefrom=?",
        {c.name, c.source});
    EXPECT_EQ(stored.Int(0), 1) << c.id;
    EXPECT_EQ(stored.Int(1), c.id);
    EXPECT_EQ(stored.Text(2), old);
    EXPECT_EQ(stored.Text(3), "new");
  }
}

// While cominfo is read-only, the save fails with a message containing "readonly", both rows stay
// unstored, and engine 1's wcpage of 2 is held back. Once writing works again, the same Save
// stores both rows and only then writes that progress.
TEST_F(Results, RowsThatCannotBeStoredStayUnstoredAndTheirProgressIsNotWritten) {
  auto engines = Engines(false);
  engines.Rows()[0].engine.wcpage = 2;
  Add("甲", "http://a/1.htm", 1);
  Add("乙", "http://a/1.htm", 1);
  fixture_.SetReadOnly(store::StoreId::Company, true);
  const SaveOutcome failed = Save(engines, 1);
  EXPECT_TRUE(failed.failed);
  EXPECT_NE(failed.failure.find("readonly"), std::string::npos) << failed.failure;
  EXPECT_EQ(failed.StoredRows(), 0);
  EXPECT_EQ(buffer_.UnstoredCount(), 2U);
  EXPECT_EQ(stores().OpenMainQuery("select wcpage from engine where id=1").Int(0), 0)
      << "progress written for rows that are not stored";

  fixture_.SetReadOnly(store::StoreId::Company, false);
  const SaveOutcome stored = Save(engines, 1);
  EXPECT_FALSE(stored.failed);
  EXPECT_EQ(stored.StoredRows(), 2);
  EXPECT_EQ(buffer_.UnstoredCount(), 0U);
  EXPECT_EQ(Count("select count(*) from cominfo"), 2);
  EXPECT_EQ(stores().OpenMainQuery("select wcpage from engine where id=1").Int(0), 2);
}

}  // namespace
}  // namespace qorvane::harvest
