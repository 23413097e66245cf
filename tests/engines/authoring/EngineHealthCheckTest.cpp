// The engine health check against the demo site on loopback: what it counts, how it keeps its
// result, and how a second check tells which fields dropped.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>

#include "engines/authoring/EngineCheckReport.h"
#include "engines/authoring/EngineHealthCheck.h"
#include "store/InstallConfig.h"
#include "support/DemoServer.h"
#include "support/StoreFixture.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::engines {
namespace {

constexpr int kNumbered = 9001;  // 4 list pages of 3 companies, a repeated link, a news link
constexpr int kKeywordEngine = 9005;

class EngineHealthCheckTest : public ::testing::Test {
 protected:
  EngineHealthCheckTest() { server_.PointEnginesHere(stores()); }

  store::Stores& stores() { return fixture_.Stores(); }

  EngineCheckResult Check(int engineId, const CheckLimits& limits, const CheckKeys& keys = {}) {
    const std::optional<EngineCheckPlan> plan =
        PrepareEngineCheck(stores(), engineId, store::InstallConfig().engineFieldKey, keys);
    if (!plan) {
      ADD_FAILURE() << "no engine " << engineId;
      return {};
    }
    return RunEngineCheck(*plan, limits, harvest::FetchOptions{});
  }

  EngineCheckReport CheckAndKeep(int engineId, const std::string& when) {
    return FinishEngineCheck(stores(), engineId, Check(engineId, {}), when);
  }

  // Pages with a value per field code among the first records the demo site expects of the
  // engine: the records of its first company pages.
  std::map<std::string, int> ExpectedFills(int engineId, std::size_t pages) const {
    std::map<std::string, int> fills;
    std::size_t taken = 0;
    for (const demo::ExpectedRecord& record : demo::ExpectedDemoRecords(server_.Port())) {
      if (record.engineId != engineId) {
        continue;
      }
      if (taken++ == pages) {
        break;
      }
      const harvest::Company& c = record.company;
      const std::pair<const char*, const std::string*> values[] = {
          {"name", &c.name},     {"lxr", &c.lxr},         {"zw", &c.zw},
          {"jyfw", &c.jyfw},     {"tel", &c.tel},         {"fax", &c.fax},
          {"mobile", &c.mobile}, {"address", &c.address}, {"postcode", &c.postcode},
          {"email", &c.email},   {"url", &c.url},         {"jj", &c.jj},
          {"cs1", &c.cs[0]}};
      for (const auto& [code, value] : values) {
        fills[code] += value->empty() ? 0 : 1;
      }
    }
    return fills;
  }

  test::DemoServer server_;
  test::StoreFixture fixture_;
};

TEST_F(EngineHealthCheckTest, CountsTheLinksOfTheFirstListPagesAndTheFieldsOfTheirCompanyPages) {
  const EngineCheckResult result = Check(kNumbered, {.listPages = 2, .companyPages = 10});
  ASSERT_EQ(result.listPages.size(), 2U);
  const std::string root = demo::DemoSiteRoot(server_.Port());
  EXPECT_EQ(result.listPages[0].address, root + "/gb/list_1.htm");
  EXPECT_EQ(result.listPages[1].address, root + "/gb/list_2.htm");
  // The news link is excluded and the company featured again on page 2 is handed out once.
  EXPECT_EQ(result.listPages[0].links, 3);
  EXPECT_EQ(result.listPages[1].links, 3);
  EXPECT_EQ(result.pageCount, 4);
  EXPECT_FALSE(result.pageCountFound);
  EXPECT_EQ(result.sampled, 6);
  EXPECT_FALSE(result.cancelled);

  const std::map<std::string, int> expected = ExpectedFills(kNumbered, 6);
  std::set<std::string> captions;
  for (const FieldFill& fill : result.fills) {
    captions.insert(fill.field.caption);
    EXPECT_EQ(fill.filled, expected.at(fill.field.code)) << fill.field.caption;
  }
  // Only the fields the engine has a template for, by their captions.
  EXPECT_TRUE(captions.contains("公司名称"));
  EXPECT_TRUE(captions.contains("附加1"));
  EXPECT_FALSE(captions.contains("附加2"));
  EXPECT_EQ(expected.at("name"), 6);
}

TEST_F(EngineHealthCheckTest, SamplesOnlyTheFirstCompanyPagesAndNoMoreListPagesThanAsked) {
  const EngineCheckResult result = Check(kNumbered, {.listPages = 1, .companyPages = 2});
  ASSERT_EQ(result.listPages.size(), 1U);
  EXPECT_EQ(result.listPages[0].links, 3);
  EXPECT_EQ(result.sampled, 2);
  EXPECT_EQ(server_.RequestsFor("/gb/list_2.htm"), 0U);
  EXPECT_EQ(server_.RequestsFor("/gb/com/1002.htm") + server_.RequestsFor("/gb/com/1003.htm") +
                server_.RequestsFor("/gb/com/1001.htm"),
            2U);
}

TEST_F(EngineHealthCheckTest, AKeywordEngineFindsItsPageCountOnItsFirstPage) {
  const EngineCheckResult found =
      Check(kKeywordEngine, {.listPages = 1, .companyPages = 1},
            {std::string(demo::kDemoKeyword), std::string(demo::kDemoRegion)});
  EXPECT_TRUE(found.pageCountFound);
  EXPECT_GT(found.pageCount, 1);
  ASSERT_EQ(found.listPages.size(), 1U);
  EXPECT_GT(found.listPages[0].links, 0);
  EXPECT_EQ(found.fills.front().filled, 1);

  // Without the region the site answers nothing useful: the page gives no count and no link.
  const EngineCheckResult refused =
      Check(kKeywordEngine, {.listPages = 1, .companyPages = 1}, {"机械", ""});
  EXPECT_FALSE(refused.pageCountFound);
  EXPECT_EQ(refused.listPages.at(0).links, 0);
  EXPECT_EQ(refused.sampled, 0);
}

TEST_F(EngineHealthCheckTest, ABrokenAddressFailsEachListPageWithoutEndingTheCheck) {
  stores().ExecSQL(store::StoreId::Engine,
                   "update engine set tableurl = tableurl || '?x=<1/>' where id = 9001");
  const EngineCheckResult result = Check(kNumbered, {.listPages = 2, .companyPages = 10});
  ASSERT_EQ(result.listPages.size(), 2U);
  EXPECT_TRUE(result.listPages[0].failed);
  EXPECT_EQ(result.listPages[0].links, 0);
  EXPECT_EQ(result.sampled, 0);
}

TEST_F(EngineHealthCheckTest, AStoppedCheckIsCancelledAndNotKept) {
  std::atomic<bool> stop{true};
  harvest::FetchOptions fetching;
  fetching.stop = &stop;
  const auto plan =
      PrepareEngineCheck(stores(), kNumbered, store::InstallConfig().engineFieldKey, {});
  ASSERT_TRUE(plan);
  EngineCheckResult result = RunEngineCheck(*plan, {}, fetching);
  EXPECT_TRUE(result.cancelled);
  FinishEngineCheck(stores(), kNumbered, std::move(result), "2026-01-01 00:00:00");
  EXPECT_FALSE(LoadLastCheck(stores(), kNumbered));
}

TEST_F(EngineHealthCheckTest, ASecondCheckNamesTheFieldsThatDroppedSinceTheFirst) {
  const EngineCheckReport first = CheckAndKeep(kNumbered, "2026-01-01 08:00:00");
  EXPECT_FALSE(first.previous);
  EXPECT_TRUE(first.DroppedCaptions().empty());
  const std::optional<StoredCheck> kept = LoadLastCheck(stores(), kNumbered);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->checkDate, "2026-01-01 08:00:00");
  EXPECT_EQ(kept->listLinks, (std::vector<int>{3, 3}));
  EXPECT_EQ(kept->sampled, 6);
  EXPECT_EQ(kept->fills.at("tel"), ExpectedFills(kNumbered, 6).at("tel"));

  // The site "moved" its telephone: the template finds it no more.
  stores().ExecSQL(store::StoreId::Engine,
                   "update engine set ComTel = '<b>电话</b>(.*?)</b>' where id = 9001");
  const EngineCheckReport second = CheckAndKeep(kNumbered, "2026-01-02 08:00:00");
  ASSERT_TRUE(second.previous);
  EXPECT_EQ(second.previous->checkDate, "2026-01-01 08:00:00");
  EXPECT_EQ(second.DroppedCaptions(), (std::vector<std::string>{"电话"}));

  // Then its list pages: no company page is found, so every field that had values dropped.
  stores().ExecSQL(store::StoreId::Engine,
                   "update engine set tabletemplate = 'href=\"(firm/\\d+)\"' where id = 9001");
  const EngineCheckReport third = CheckAndKeep(kNumbered, "2026-01-03 08:00:00");
  EXPECT_EQ(third.result.sampled, 0);
  const std::vector<std::string> dropped = third.DroppedCaptions();
  EXPECT_TRUE(std::find(dropped.begin(), dropped.end(), "公司名称") != dropped.end());
  // The telephone had no value last time: it cannot drop again.
  EXPECT_TRUE(std::find(dropped.begin(), dropped.end(), "电话") == dropped.end());
  // The check touches neither the engine's search state nor its records.
  EXPECT_EQ(
      stores().OpenMainQuery("select wcpage + zt + resultcount from engine where id=9001").Int(0),
      0);
  EXPECT_EQ(stores().OpenCompanyQuery("select count(*) from cominfo").Int(0), 0);
}

TEST(FillDropped, AFieldDropsWhenItEmptiesOrItsRateFallsBelowHalf) {
  struct Case {
    int before, sampledBefore, now, sampledNow;
    bool dropped;
  };
  const Case cases[] = {
      {10, 10, 0, 10, true},   // had values, now none
      {10, 10, 0, 0, true},    // no company page found any more
      {0, 10, 0, 10, false},   // never had values
      {10, 10, 5, 10, false},  // half the rate is no drop yet
      {10, 10, 4, 10, true},   // below half
      {4, 10, 2, 4, false},    // 40% -> 50%: fewer pages, not a lower rate
      {4, 4, 1, 10, true},     // 100% -> 10%
      {3, 0, 0, 10, false},    // nothing sampled before: nothing to compare
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillDropped(c.before, c.sampledBefore, c.now, c.sampledNow), c.dropped)
        << c.before << "/" << c.sampledBefore << " -> " << c.now << "/" << c.sampledNow;
  }
}

}  // namespace
}  // namespace qorvane::engines
