/*
 * Checks ReadWordList, which reads the comma-separated keyword of the fieldcaption row named by a
 * key in the engine store and returns its non-empty words, or an empty list when there is no such
 * row.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engines/wizard/WizardWordLists.h"
#include "support/StoreFixture.h"

namespace qorvane::engines {
namespace {

TEST(WizardWordLists, ReadsTheNonEmptyWordsOfTheRowOrNone) {
  test::StoreFixture fixture;
  store::Stores& stores = fixture.Stores();
  // The stored b,,font, has an empty word and a trailing comma, and both are dropped, leaving b
  // and font.
  stores.Exec(store::StoreId::Engine,
              "update fieldcaption set keyword=? where tablename='urlkey' and fieldname='urlkey'",
              {std::string("b,,font,")});
  const std::vector<std::string> tags{"b", "font"};
  EXPECT_EQ(ReadWordList(stores, kLinkTagsPassedOver), tags);

  // The fixture's store already holds these lists, so only their first words are pinned.
  for (const auto& [key, first] :
       {std::pair{kCompanyNameWords, "公司"}, std::pair{kContactWords, "先生"},
        std::pair{kJobTitleWords, "经理"}}) {
    const std::vector<std::string> words = ReadWordList(stores, key);
    ASSERT_FALSE(words.empty()) << key.fieldName;
    EXPECT_EQ(words.front(), first) << key.fieldName;
  }

  EXPECT_TRUE(ReadWordList(stores, {"comkey", "none"}).empty());
  // With the row deleted there is no keyword, which reads as an empty list.
  stores.Exec(store::StoreId::Engine, "delete from fieldcaption where tablename='urlkey'", {});
  EXPECT_TRUE(ReadWordList(stores, kLinkTagsPassedOver).empty());
}

}  // namespace
}  // namespace qorvane::engines
