#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/wizard/WizardWordLists.h"
#include "support/StoreFixture.h"

namespace qorvane::engines {
namespace {

TEST(WizardWordLists, ReadsTheNonEmptyWordsOfTheRowOrNone) {
  test::StoreFixture fixture;
  store::Stores& stores = fixture.Stores();
  stores.Exec(store::StoreId::Engine,
              "update fieldcaption set keyword=? where tablename='urlkey' and fieldname='urlkey'",
              {std::string("b,,font,")});
  const std::vector<std::string> tags{"b", "font"};
  EXPECT_EQ(ReadWordList(stores, kLinkTagsPassedOver), tags);

  const std::vector<std::string> names = ReadWordList(stores, kCompanyNameWords);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "公司");

  EXPECT_TRUE(ReadWordList(stores, {"comkey", "none"}).empty());
  stores.Exec(store::StoreId::Engine, "delete from fieldcaption where tablename='urlkey'", {});
  EXPECT_TRUE(ReadWordList(stores, kLinkTagsPassedOver).empty());
}

}  // namespace
}  // namespace qorvane::engines
