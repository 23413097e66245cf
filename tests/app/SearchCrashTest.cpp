// The headless search killed (SIGKILL) at several moments and then run to its end: whatever
// the moments, every demo record is stored exactly once and every engine counts what the
// store holds of it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "store/Stores.h"
#include "support/ChildProcess.h"
#include "support/DemoServer.h"
#include "support/StoreFixture.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::app {
namespace {

using RecordIdentity = std::tuple<std::int64_t, std::string, std::string>;  // engine, page, name

// One run of the search cut short: by a page held back until the run asks for it, or by a
// delay after the start.
struct Kill {
  std::string heldPage;
  std::chrono::milliseconds after{0};
};

class SearchCrash : public ::testing::Test {
 protected:
  SearchCrash() {
    server_.PointEnginesHere(fixture_.Stores());
    fixture_.Stores() = store::Stores();  // only the child writes the stores
  }

  std::unique_ptr<test::ChildProcess> StartSearch() {
    return std::make_unique<test::ChildProcess>(
        QORVANE_CLI_PROGRAM,
        std::vector<std::string>{"search", "--category", std::to_string(demo::DemoCategory().id)},
        std::vector<std::string>{"QORVANE_HOME=" + fixture_.AppDir()},
        fixture_.Dir().File("output.txt"));
  }

  static void WaitUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition() && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  void RunAndKill(const Kill& kill) {
    if (!kill.heldPage.empty()) {
      server_.Hold(kill.heldPage);
    }
    const std::size_t asked = server_.RequestsFor(kill.heldPage);
    const auto child = StartSearch();
    if (kill.heldPage.empty()) {
      std::this_thread::sleep_for(kill.after);
    } else {
      WaitUntil([&] { return server_.RequestsFor(kill.heldPage) > asked || !child->Running(); });
    }
    child->Kill();
    server_.Release();
  }

  std::multiset<RecordIdentity> Stored() {
    std::multiset<RecordIdentity> stored;
    for (auto q =
             fixture_.Stores().OpenCompanyQuery("select engineid, notefrom, name from cominfo");
         !q.Eof(); q.Next()) {
      stored.emplace(q.Int(0), q.Text(1), q.Text(2));
    }
    return stored;
  }

  std::multiset<RecordIdentity> Expected() const {
    const int keywordEngine = demo::DemoCategory().keywordEngineIds.front();
    std::multiset<RecordIdentity> expected;
    for (const auto& record : demo::ExpectedDemoRecords(server_.Port())) {
      if (record.engineId != keywordEngine) {
        expected.emplace(record.engineId, record.company.notefrom, record.company.name);
      }
    }
    return expected;
  }

  // Each engine's stored records count and what the store holds of it.
  std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> Counts() {
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> counts;
    for (auto q = fixture_.Stores().OpenMainQuery(
             "select id, resultcount from engine where dq=? and bz=0",
             {std::int64_t{demo::DemoCategory().id}});
         !q.Eof(); q.Next()) {
      const std::int64_t held =
          fixture_.Stores()
              .OpenCompanyQuery("select count(*) from cominfo where engineid=?", {q.Int(0)})
              .Int(0);
      counts[q.Int(0)] = {q.Int(1), held};
    }
    return counts;
  }

  test::DemoServer server_;
  test::StoreFixture fixture_;
};

TEST_F(SearchCrash, KilledRunsThenAFullRunStoreEveryRecordExactlyOnce) {
  const std::vector<std::vector<Kill>> plans{
      // A company page of a list page in work, then a list page, then moments that fall
      // on fetches and saves alike.
      {{"/gb/com/1004.htm"}, {"/gb/list_3.htm"}},
      {{"", std::chrono::milliseconds(60)},
       {"", std::chrono::milliseconds(120)},
       {"", std::chrono::milliseconds(180)},
       {"", std::chrono::milliseconds(250)},
       {"", std::chrono::milliseconds(320)},
       {"", std::chrono::milliseconds(400)},
       {"", std::chrono::milliseconds(500)}},
  };
  const std::string appDir = fixture_.AppDir();
  for (std::size_t plan = 0; plan < plans.size(); ++plan) {
    SCOPED_TRACE("plan " + std::to_string(plan));
    fixture_.Connect();
    fixture_.Stores().ExecSQL(store::StoreId::Company, "delete from cominfo");
    fixture_.Stores().ExecSQL(store::StoreId::Engine,
                              "update engine set zt=0, wcpage=0, PageIndex=0, resultcount=0");
    fixture_.Stores() = store::Stores();
    for (const Kill& kill : plans[plan]) {
      RunAndKill(kill);
    }
    const auto child = StartSearch();
    EXPECT_EQ(child->Wait(), 0);

    fixture_.Connect();
    EXPECT_EQ(Stored(), Expected());
    for (const auto& [engine, count] : Counts()) {
      EXPECT_EQ(count.first, count.second) << "engine " << engine;
    }
    fixture_.Stores() = store::Stores();
  }
}

}  // namespace
}  // namespace qorvane::app
