#include "store/Stores.h"

#include <gtest/gtest.h>

#include "support/StoreFixture.h"

namespace qorvane::store {
namespace {

TEST(Stores, NextIdGivesOneOnAnEmptyTableAndMaxPlusOneOtherwise) {
  test::StoreFixture fixture(false);
  auto& stores = fixture.Stores();
  EXPECT_EQ(stores.NextId(StoreId::Engine, "engine", "id"), "1");
  stores.ExecSQL(StoreId::Engine, "insert into engine(id, name) values(41, 'x')");
  EXPECT_EQ(stores.NextId(StoreId::Engine, "engine", "id"), "42");
  EXPECT_EQ(stores.NextId(StoreId::Engine, "nosuchtable", "id"), "");
}

}  // namespace
}  // namespace qorvane::store
