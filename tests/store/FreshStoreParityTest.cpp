/*
 * Checks that the settings the program ships equal the XTCS rows of a store made from the seed
 * scripts, and that AddMissingSettings adds only absent settings, without touching present values
 * or adding a setting twice. A third test has KeepCompanyStorePrivate narrow the company store
 * file to owner read and write while the engine store keeps its mode.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "store/FreshStoreParity.h"
#include "store/Settings.h"
#include "support/StoreFixture.h"

namespace qorvane::store {
namespace {

using SettingRows = std::vector<std::pair<std::string, std::string>>;

// Rows are read in rowid order, so the first test compares the shipped order as well.
SettingRows StoredSettingRows(const Stores& stores) {
  SettingRows rows;
  for (Query query = stores.OpenCompanyQuery("select CSMC, ZFCS from XTCS order by rowid");
       !query.Eof(); query.Next()) {
    rows.emplace_back(query.Text(0), query.Text(1));
  }
  return rows;
}

unsigned ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // Only the permission bits are kept, so 0600 compares without the file-type bits.
  return info.st_mode & 0777U;
}

TEST(FreshStoreParity, TheShippedSettingsAreThoseOfAFreshStore) {
  test::StoreFixture fresh;  // made from the seed scripts, as the shipped store is
  const SettingRows shipped = ShippedSettingRows();
  EXPECT_EQ(shipped, StoredSettingRows(fresh.Stores()));
  bool pageCountExpressions = false;
  for (const auto& [name, value] : shipped) {
    // At least one maxpagecs row has to carry a non-empty value.
    pageCountExpressions |= name == "maxpagecs" && !value.empty();
  }
  EXPECT_TRUE(pageCountExpressions);
}

TEST(FreshStoreParity, OnlyMissingSettingsAreAddedAndPresentOnesKeepTheirValues) {
  test::StoreFixture store;
  store.Stores().ExecSQL(StoreId::Company, "delete from XTCS where CSMC='maxpagecs'");
  WriteSetting(store.Stores(), "SoftVer", "3.7");
  AddMissingSettings(store.Stores());
  AddMissingSettings(store.Stores());  // a second start adds nothing twice
  EXPECT_EQ(ReadStoredSetting(store.Stores(), "SoftVer"), "3.7");
  SettingRows expected;
  for (const auto& row : ShippedSettingRows()) {
    expected.emplace_back(row.first, row.first == "SoftVer" ? "3.7" : row.second);
  }
  SettingRows stored = StoredSettingRows(store.Stores());
  // Both sides are sorted because here only the set of rows counts; a re-added setting need not
  // sit at its shipped position.
  std::sort(stored.begin(), stored.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(stored, expected);
}

TEST(FreshStoreParity, TheCompanyStoreIsReadableByItsOwnerOnly) {
  test::StoreFixture store;
  const std::string company = store.Dir().File(std::string(kCompanyStoreFile));
  const std::string engine = store.Dir().File(std::string(kEngineStoreFile));
  // Starts from 0664 so that the call has group and other bits to take away.
  ASSERT_EQ(::chmod(company.c_str(), 0664), 0);
  KeepCompanyStorePrivate(store.AppDir());
  EXPECT_EQ(ModeOf(company), 0600U);
  EXPECT_EQ(ModeOf(engine), 0644U);  // the engines are no secret
}

}  // namespace
}  // namespace qorvane::store
