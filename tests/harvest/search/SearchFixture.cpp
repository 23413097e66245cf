/*
 * Builds the search test bench. The controller is given the fixture's owner loop, stores, result
 * buffer, recording observer and debug flag, and the constructor keeps search settings small.
 * AddEngine writes engine rows straight into the engine store, and LoadCategory fills the list
 * that Start hands to the controller with a mode and the settings. RunUntil and RunToEnd pump the
 * owner loop until a condition holds or time runs out, and StoredNames and StoredCount read
 * cominfo back.
 */
#include "harvest/search/SearchFixture.h"

#include "store/Cipher.h"
#include "store/EngineCatalogue.h"
#include "store/InstallConfig.h"

namespace qorvane::test {

// The controller is declared after every member it is handed, so all of them are built before it
// is.
SearchFixture::SearchFixture(bool withRows)
    : stores(withRows),
      controller(harvest::SearchContext{owner, stores.Stores(), results, observer,
                                        SystemClock::Instance(), debugMode}) {
  settings.maxSearch = 3;
  settings.maxThread = 4;
  settings.autoSaveCount = 0;
  settings.afterSearchActionOn = false;
  settings.fetch.timeoutSeconds = 5;
  // Failed pages come back at once: the tests look at what is retried, not at the waiting.
  settings.retry.firstPause = std::chrono::milliseconds(20);
}

// ComName is enciphered with the install's engine field key, the same key LoadCategory reads with.
// sort takes the engine id, and cs[0] is the only extra field stored.
void SearchFixture::AddEngine(const store::Engine& e, int bz) {
  const std::string key = store::InstallConfig().engineFieldKey;
  stores.Stores().Exec(
      store::StoreId::Engine,
      "insert into engine(id, name, bz, dq, sort, tableurl, tabletemplate, pagecount, pagecs, "
      "wcpage, PageIndex, zt, resultcount, cookie, bm, refererbz, ComName, ComLxr, ComTel, "
      "ComEmail, ComAddress, cs1) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      {std::int64_t{e.ID},
       e.NAME,
       std::int64_t{bz},
       std::int64_t{e.DQ},
       std::int64_t{e.ID},
       e.tableurl,
       e.TABLETEMPLATE,
       std::int64_t{e.PAGECOUNT},
       e.pagecs,
       std::int64_t{e.wcpage},
       std::int64_t{e.PageIndex},
       std::int64_t{e.zt},
       std::int64_t{e.resultcount},
       e.cookie,
       std::int64_t{e.bm},
       std::int64_t{e.refererbz ? 1 : 0},
       store::EncipherField(e.ComName, key),
       e.ComLxr,
       e.ComTel,
       e.ComEmail,
       e.ComAddress,
       e.cs[0]});
}

void SearchFixture::LoadCategory(int regionId) {
  store::EngineSelection selection;
  selection.regionId = regionId;
  engines.Load(stores.Stores(), selection, store::InstallConfig().engineFieldKey, true);
}

harvest::StartOutcome SearchFixture::Start(harvest::SearchMode mode, const std::string& keyword) {
  harvest::StartRequest request;
  request.engines = &engines;
  request.mode = mode;
  request.keywordText = keyword;
  request.settings = settings;
  return controller.Start(request, lastKey);
}

// The stop test passed to Run also turns true once the deadline passes. The result is the
// condition checked again afterwards, so a timeout returns false.
bool SearchFixture::RunUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  owner.Run([&] { return condition() || std::chrono::steady_clock::now() > deadline; },
            std::chrono::milliseconds(10));
  return condition();
}

// The search counts as ended as soon as the controller no longer reports itself running.
bool SearchFixture::RunToEnd(std::chrono::seconds limit) {
  return RunUntil([this] { return !controller.IsRunning(); }, limit);
}

std::vector<std::string> SearchFixture::StoredNames() {
  std::vector<std::string> names;
  for (auto query = stores.Stores().OpenCompanyQuery("select name from cominfo order by name");
       !query.Eof(); query.Next()) {
    names.push_back(query.Text(0));
  }
  return names;
}

std::int64_t SearchFixture::StoredCount() {
  return stores.Stores().OpenCompanyQuery("select count(*) from cominfo").Int(0);
}

}  // namespace qorvane::test
