#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/Database.h"
#include "store/EngineCatalogue.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace qorvane::store {
namespace {

constexpr std::string_view kKey = "7D3A91C4E25B8F06";

// Each pair has to list in this order; where the CP936 bytes order it the other way, the
// comment says why.
TEST(PinyinCollation, EngineListsOrderNamesInPinyinOrder) {
  struct Case {
    std::string first;
    std::string second;
  };
  const Case cases[] = {
      {"北京", "亳州"},     // bei before bo, by bytes too
      {"亳州", "成都"},     // 亳 is a second-level character: by bytes after every first-level one
      {"濮阳", "清远"},     // pu before qing, 濮 being second-level
      {"安庆", "喆新"},     // 喆 is outside GB2312: by bytes before every GB2312 character
      {"apple", "Banana"},  // letter case does not count: by bytes capitals come first
      {"Banana", "cherry"},
      {"Apple", "apple"},  // equal but for case: the bytes decide, capitals first
      {"１０号", "9号"},   // full-width digits are digits: by bytes after all ASCII
      {"10号", "１０号"},  // equal but for width: the bytes decide
      {"9号", "安庆"},     // digits before Chinese
      {"喆新", "apple"},   // Chinese order puts Chinese before Latin letters
  };
  test::StoreFixture fixture(false);
  Stores& stores = fixture.Stores();
  std::int64_t id = 0;
  int region = 100;
  for (const Case& c : cases) {
    ++region;
    // The later name goes in first, so the order of insertion cannot pass for the right one.
    for (const std::string& name : {c.second, c.first}) {
      stores.Exec(StoreId::Engine,
                  "insert into engine(id, name, bz, dq, sort) values(?, ?, 0, ?, 1)",
                  {++id, name, std::int64_t{region}});
    }
    std::vector<std::string> names;
    for (const Engine& engine : LoadEngines(stores, {0, region, false, ""}, kKey)) {
      names.push_back(engine.NAME);
    }
    EXPECT_EQ(names, (std::vector<std::string>{c.first, c.second})) << c.first << " / " << c.second;
  }
}

// Every connection knows the collation; texts that are no valid UTF-8 take a place of their
// own, and the order is the same whatever order the rows went in.
TEST(PinyinCollation, OrdersIllFormedTextTotallyOnAnyConnection) {
  const std::vector<std::string> expected = {"安庆",  "安\xe5", "Apple",   "apple",
                                             "a\x80", "\x80",   "\xff\xfe"};
  test::TempDir dir;
  for (const bool reversed : {false, true}) {
    const Database db(dir.File(reversed ? "reversed.db" : "names.db"), OpenMode::CreateIfMissing);
    db.Exec("create table names(name text)");
    std::vector<std::string> rows = expected;
    if (reversed) {
      rows.assign(expected.rbegin(), expected.rend());
    }
    for (const std::string& name : rows) {
      db.Exec("insert into names(name) values(?)", {{name}});
    }
    std::vector<std::string> names;
    for (Query query = db.Open("select name from names order by name collate PINYIN"); !query.Eof();
         query.Next()) {
      names.push_back(query.Text(0));
    }
    EXPECT_EQ(names, expected) << (reversed ? "reversed" : "in order");
  }
}

}  // namespace
}  // namespace qorvane::store
