// The whole harvest of the demo directory site, served on loopback, from start to stored
// record: both fetch methods, both encodings, a keyword search, automatic saves, stop and
// resume.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "harvest/search/SearchFixture.h"
#include "store/InstallConfig.h"
#include "support/DemoServer.h"
#include "tools/demo/DemoSeed.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::harvest {
namespace {

using test::DemoServer;

using RecordKey = std::vector<std::string>;

RecordKey KeyOf(int engineId, const Company& c) {
  return {std::to_string(engineId),
          c.name,
          c.lxr,
          c.zw,
          c.jyfw,
          c.tel,
          c.mobile,
          c.fax,
          c.address,
          c.postcode,
          c.email,
          c.url,
          c.jj,
          c.notefrom,
          c.cs[0]};
}

class DemoHarvest : public ::testing::Test {
 protected:
  DemoHarvest() {
    server_.PointEnginesHere(search_.stores.Stores());
    search_.settings.maxSearch = 5;
    search_.settings.maxThread = 6;
  }

  void LoadDemoCategory() {
    store::EngineSelection selection;
    selection.regionId = demo::DemoCategory().id;
    search_.engines.Load(search_.stores.Stores(), selection, store::InstallConfig().engineFieldKey,
                         true);
  }

  void LoadKeywordEngines() {
    search_.engines = store::EngineList(true);
    store::EngineSelection selection;
    selection.keywordList = true;
    search_.engines.Load(search_.stores.Stores(), selection, store::InstallConfig().engineFieldKey,
                         true);
    // Only the demo keyword engine takes part.
    for (auto& row : search_.engines.Rows()) {
      row.checked = row.engine.ID == demo::DemoCategory().keywordEngineIds.front();
    }
  }

  StartOutcome StartKeywordSearch() {
    StartRequest request;
    request.engines = &search_.engines;
    request.mode = SearchMode::Keyword;
    request.keywordText = std::string(demo::kDemoKeyword);
    request.regionText = std::string(demo::kDemoRegion);
    request.settings = search_.settings;
    return search_.controller.Start(request, search_.lastKey);
  }

  std::multiset<RecordKey> Stored() {
    std::multiset<RecordKey> stored;
    for (auto q = search_.stores.Stores().OpenCompanyQuery("select * from cominfo"); !q.Eof();
         q.Next()) {
      Company c;
      c.name = q.Text("name");
      c.lxr = q.Text("lxr");
      c.zw = q.Text("zw");
      c.jyfw = q.Text("jyfw");
      c.tel = q.Text("tel");
      c.mobile = q.Text("mobile");
      c.fax = q.Text("fax");
      c.address = q.Text("address");
      c.postcode = q.Text("postcode");
      c.email = q.Text("email");
      c.url = q.Text("url");
      c.jj = q.Text("jj");
      c.notefrom = q.Text("notefrom");
      c.cs[0] = q.Text("cs1");
      stored.insert(KeyOf(static_cast<int>(q.Int("engineid")), c));
    }
    return stored;
  }

  std::multiset<RecordKey> Expected(bool keywordEngine) {
    const int keywordId = demo::DemoCategory().keywordEngineIds.front();
    std::multiset<RecordKey> expected;
    for (const auto& record : demo::ExpectedDemoRecords(server_.Port())) {
      if ((record.engineId == keywordId) == keywordEngine) {
        expected.insert(KeyOf(record.engineId, record.company));
      }
    }
    return expected;
  }

  std::map<int, std::vector<std::int64_t>> Progress() {
    std::map<int, std::vector<std::int64_t>> progress;
    for (auto q = search_.stores.Stores().OpenMainQuery(
             "select id, zt, wcpage, pagecount, resultcount from engine where dq=900");
         !q.Eof(); q.Next()) {
      progress[static_cast<int>(q.Int("id"))] = {q.Int("zt"), q.Int("wcpage"), q.Int("pagecount"),
                                                 q.Int("resultcount")};
    }
    return progress;
  }

  // Each demo engine's stored records count and the records the store holds of it.
  std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> Counts() {
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> counts;
    for (const auto& [id, progress] : Progress()) {
      counts[id] = {progress[3],
                    search_.stores.Stores()
                        .OpenCompanyQuery("select count(*) from cominfo where engineid=?", {id})
                        .Int(0)};
    }
    return counts;
  }

  void ExpectEveryEngineCountsWhatIsStored() {
    for (const auto& [id, count] : Counts()) {
      EXPECT_EQ(count.first, count.second) << "engine " << id;
    }
  }

  DemoServer server_;
  test::SearchFixture search_{/*withRows=*/true};
};

TEST_F(DemoHarvest, CategoryAndKeywordSearchesStoreExactlyTheExpectedRecords) {
  // Small enough that saves happen while engines are still running, not only at the end.
  search_.settings.autoSaveCount = 5;
  LoadDemoCategory();
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd(std::chrono::seconds(60)));
  EXPECT_EQ(Stored(), Expected(false));
  EXPECT_GE(search_.observer.intermediateSaves, 1);
  for (const auto& [id, progress] : Progress()) {
    if (id != 9005) {
      EXPECT_EQ(progress[0], store::kStateFinished) << id;
      EXPECT_EQ(progress[1], progress[2]) << id;
    }
  }

  search_.stores.Stores().ExecSQL(store::StoreId::Company, "delete from cominfo");
  LoadKeywordEngines();
  ASSERT_EQ(StartKeywordSearch(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd(std::chrono::seconds(60)));
  EXPECT_EQ(Stored(), Expected(true));
  EXPECT_EQ(Progress()[9005],
            (std::vector<std::int64_t>{store::kStateFinished, 3, 3,
                                       static_cast<std::int64_t>(Expected(true).size())}));
}

TEST_F(DemoHarvest, StopAndResumeLosesAndRepeatsNothing) {
  // One engine at a time, so the stop falls between two list pages of the first engine.
  search_.settings.maxSearch = 1;
  server_.Hold("/gb/list_3.htm");
  LoadDemoCategory();
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  // The third list page is fetched ahead; the stop falls once it is begun.
  ASSERT_TRUE(search_.RunUntil([&] {
    return server_.Requested("/gb/list_3.htm") && search_.engines.Rows()[0].engine.wcpage == 2;
  }));
  search_.controller.Stop();
  EXPECT_FALSE(search_.controller.IsRunning());
  EXPECT_EQ(Progress()[9001][0], store::kStatePaused);
  EXPECT_EQ(Progress()[9001][1], 2);

  server_.Release();
  LoadDemoCategory();  // as the window shows the list again, from the store
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd(std::chrono::seconds(60)));
  EXPECT_EQ(Stored(), Expected(false));
}

TEST_F(DemoHarvest, RowsAndProgressAreStoredQuietlyWhileTheSearchRuns) {
  // No automatic save: only the small batches store anything before the end.
  search_.settings.autoSaveCount = 0;
  search_.settings.maxSearch = 1;
  server_.Hold("/gb/list_3.htm");
  LoadDemoCategory();
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunUntil([&] {
    return server_.Requested("/gb/list_3.htm") && search_.results.UnstoredCount() == 0 &&
           Progress()[9001][1] == 2;
  }));
  EXPECT_TRUE(search_.controller.IsRunning());
  EXPECT_EQ(search_.StoredCount(), static_cast<std::int64_t>(search_.results.Count()));
  EXPECT_EQ(search_.observer.clears, 1);  // the rows stay in the list
  EXPECT_EQ(search_.observer.saveStages, 0);
  ExpectEveryEngineCountsWhatIsStored();

  server_.Release();
  ASSERT_TRUE(search_.RunToEnd(std::chrono::seconds(60)));
  EXPECT_EQ(Stored(), Expected(false));
  EXPECT_GT(search_.observer.saveStages, 0);  // the final save shows its stages
}

TEST_F(DemoHarvest, StopWhileCompanyPagesOfAListPageAreInWorkThenResumeStoresEachRecordOnce) {
  // The second list page of the first engine hands out three company pages; one is held,
  // the others are harvested before the stop, and the resume does that list page again.
  search_.settings.maxSearch = 1;
  server_.Hold("/gb/com/1004.htm");
  LoadDemoCategory();
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  // The three records of the first list page, done, and the two of the second not held back.
  ASSERT_TRUE(search_.RunUntil([&] {
    return search_.results.Count() == 5 && search_.engines.Rows()[0].engine.wcpage == 1;
  }));
  search_.controller.Stop();
  EXPECT_EQ(Progress()[9001][1], 1);
  ExpectEveryEngineCountsWhatIsStored();

  server_.Release();
  LoadDemoCategory();
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd(std::chrono::seconds(60)));
  EXPECT_EQ(Stored(), Expected(false));
  ExpectEveryEngineCountsWhatIsStored();
}

TEST_F(DemoHarvest, AListPageIsBegunBeforeThePreviousIsDoneButCountsDoneOnlyInItsTurn) {
  // A company page of the second list page hangs: the third list page is begun once the
  // second one's pages are all taken, but the fourth waits, and the second stays not done.
  search_.settings.maxSearch = 1;
  server_.Hold("/gb/com/1004.htm");
  LoadDemoCategory();
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  const auto& engine = search_.engines.Rows()[0].engine;
  ASSERT_TRUE(search_.RunUntil(
      [&] { return search_.results.Count() == 8 && search_.observer.pages[0].first == 3; }));
  search_.RunUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(search_.results.Count(), 8U);
  EXPECT_EQ(search_.observer.pages[0].first, 3);
  EXPECT_EQ(engine.wcpage, 1);

  server_.Release();
  ASSERT_TRUE(search_.RunToEnd(std::chrono::seconds(60)));
  EXPECT_EQ(Stored(), Expected(false));
  EXPECT_EQ(server_.RequestsFor("/gb/list_3.htm"), 1U);
  EXPECT_EQ(Progress()[9001][1], 4);
  ExpectEveryEngineCountsWhatIsStored();
}

TEST_F(DemoHarvest, ASearchAfterTheEnginesWereResetRefreshesTheirRecords) {
  LoadDemoCategory();
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd(std::chrono::seconds(60)));
  const std::string firstSeen = "2001-02-03 04:05:00";
  search_.stores.Stores().Exec(store::StoreId::Company, "update cominfo set loaddate=?, lastseen=?",
                               {firstSeen, firstSeen});
  search_.stores.Stores().ExecSQL(store::StoreId::Engine,
                                  "update engine set zt=0, wcpage=0, PageIndex=0 where dq=900");

  LoadDemoCategory();
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd(std::chrono::seconds(60)));
  EXPECT_EQ(Stored(), Expected(false));
  ExpectEveryEngineCountsWhatIsStored();
  const auto dates = search_.stores.Stores().OpenCompanyQuery(
      "select min(loaddate), max(loaddate), min(lastseen) from cominfo");
  EXPECT_EQ(dates.Text(0), firstSeen);
  EXPECT_EQ(dates.Text(1), firstSeen);
  EXPECT_GT(dates.Text(2), firstSeen);
}

TEST_F(DemoHarvest, AReadOnlyCompanyStoreKeepsTheRowsInTheListAndWritesNoProgress) {
  search_.settings.autoSaveCount = 5;
  search_.stores.SetReadOnly(store::StoreId::Company, true);
  server_.Hold("/gb/list_3.htm");
  LoadDemoCategory();
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunUntil([&] { return !search_.observer.saveFailures.empty(); }));
  // The quiet saves go on trying while the page is held; they do not repeat the failure.
  search_.RunUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(search_.observer.saveFailures.size(), 1U);
  server_.Release();
  ASSERT_TRUE(search_.RunToEnd(std::chrono::seconds(60)));

  // The final save failed too and says so after its stages.
  ASSERT_EQ(search_.observer.saveFailures.size(), 2U);
  EXPECT_NE(search_.observer.saveFailures[0].find("readonly"), std::string::npos);
  EXPECT_EQ(search_.observer.clears, 1);  // the start's; no automatic save emptied the list
  EXPECT_EQ(search_.results.Count(), Expected(false).size());
  EXPECT_EQ(search_.results.UnstoredCount(), search_.results.Count());
  for (const auto& [id, progress] : Progress()) {
    EXPECT_EQ(progress[1], 0) << "engine " << id;
  }
}

}  // namespace
}  // namespace qorvane::harvest
