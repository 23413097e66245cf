/*
 * Tests TemplateCopy, which lists engines whose name begins with a keyword and copies field
 * templates onto the entries the user checks. Each test starts from seven engine rows inserted
 * into the Engine store. It runs RunQuery to fill the entry list, sets checks with SetChecked or
 * SetAllChecked, then calls Confirm and reads the columns back through the main query. Confirm
 * needs a query that listed something first. The tests show that it writes only checked engines,
 * leaves note and id alone and stores the company name enciphered with the key.
 */
#include <gtest/gtest.h>

#include "engines/TemplateCopy.h"
#include "store/Cipher.h"
#include "support/StoreFixture.h"

namespace qorvane::engines {
namespace {

// Cipher key handed to Confirm and to EncipherField, so the expected company-name cell can be
// built the same way Confirm stores it.
constexpr std::string_view kKey = "7D3A91C4E25B8F06";

class TemplateCopyTest : public ::testing::Test {
 protected:
  TemplateCopyTest() {
    // The rows cover two 黄页 names inserted out of id order, names holding the LIKE wildcards % and
    // _, a mixed-case name and a NULL name, so the query cases can check ordering, literal
    // matching, letter case and the empty keyword.
    stores().Exec(store::StoreId::Engine,
                  "insert into engine (id, name, ComName, ComTel, cs2, note) values "
                  "(5, '黄页甲', 'old', 'old', 'old', 'note'), (2, '黄页乙', 'old', 'old', "
                  "'old', 'note'), (3, '别的', 'old', 'old', 'old', 'note'), "
                  "(4, '50%_off', '', '', '', ''), (6, '50x off', '', '', '', ''), "
                  "(7, 'Shop', '', '', '', ''), (8, NULL, '', '', '', '')",
                  {});
  }

  store::Stores& stores() { return fixture_.Stores(); }

  // Flattens the current entries to their display text, which the tests expect as id, comma, name.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& entry : copy_.Entries()) {
      texts.push_back(entry.text);
    }
    return texts;
  }

  // Reads the four template columns of one engine in this fixed order, so index 1 is always
  // ComTel.
  std::vector<std::string> Templates(int id) {
    const store::Query row =
        stores().OpenMainQuery("select ComName, ComTel, cs2, note from engine where id=?", {id});
    return {row.Text(0), row.Text(1), row.Text(2), row.Text(3)};
  }

  test::StoreFixture fixture_{false};
  // Fresh for every test, so no query has run yet, which the first QueryFirst check relies on.
  TemplateCopy copy_;
};

TEST_F(TemplateCopyTest, TheQueryListsNamesBeginningWithTheKeywordInIdOrder) {
  struct Case {
    std::string keyword;
    std::vector<std::string> texts;
  };
  // The keyword is a literal prefix that ignores letter case. 50%_ finds only the name that really
  // starts with those characters, and 50_ finds nothing although 50x off would match a wildcard _.
  // The quoted keyword leaves the table intact, and an empty keyword lists every row, the NULL
  // name showing as 8 and a comma.
  const Case cases[] = {
      {"黄页", {"2,黄页乙", "5,黄页甲"}},
      {"50%_", {"4,50%_off"}},  // wildcards match only themselves
      {"50_", {}},
      {"shop", {"7,Shop"}},
      {"x'; drop table engine; --", {}},
      {"", {"2,黄页乙", "3,别的", "4,50%_off", "5,黄页甲", "6,50x off", "7,Shop", "8,"}},
  };
  for (const Case& c : cases) {
    copy_.RunQuery(stores(), c.keyword);
    EXPECT_EQ(Texts(), c.texts) << c.keyword;
    // Every run starts with each entry unchecked, even after an earlier run.
    for (const auto& entry : copy_.Entries()) {
      EXPECT_FALSE(entry.checked);
    }
  }
}

TEST_F(TemplateCopyTest, ConfirmWantsAQueryThatListedSomething) {
  const std::vector<FieldTemplateRow> templates{{"ComTel", "new"}};
  // Before any query Confirm refuses with QueryFirst, and a query that lists nothing counts the
  // same.
  EXPECT_EQ(copy_.Confirm(stores(), templates, kKey), TemplateCopy::Outcome::QueryFirst);
  copy_.RunQuery(stores(), "nothing");
  EXPECT_EQ(copy_.Confirm(stores(), templates, kKey), TemplateCopy::Outcome::QueryFirst);
  copy_.RunQuery(stores(), "黄页");
  // With entries listed but none checked, Confirm reports Done and writes nothing.
  EXPECT_EQ(copy_.Confirm(stores(), templates, kKey), TemplateCopy::Outcome::Done);
  EXPECT_EQ(Templates(2)[1], "old");  // nothing was checked
}

TEST_F(TemplateCopyTest, TheCheckedEnginesReceiveTheTemplates) {
  copy_.RunQuery(stores(), "黄页");
  // Checking all and then clearing all leaves nothing checked, so only the next SetChecked counts.
  copy_.SetAllChecked(true);
  copy_.SetAllChecked(false);
  // Index 1 is the second entry in id order: 黄页乙 has id 2 and comes first, so this is engine 5.
  copy_.SetChecked(1, true);  // "5,黄页甲"
  // Field names match in any letter case, so COMNAME reaches ComName. The CR-LF, backslash and
  // quote must survive as typed, while note and id must stay unchanged.
  const std::vector<FieldTemplateRow> templates{
      {"COMNAME", "<h1>(.*?)</h1>"},
      {"ComTel", "电话：\r\n(\\d+)"},
      {"cs2", "x'y"},
      {"note", "must not be written"},
      {"id", "99"},
  };
  EXPECT_EQ(copy_.Confirm(stores(), templates, kKey), TemplateCopy::Outcome::Done);
  // Only the company name is enciphered; the other templates are stored as plain text.
  EXPECT_EQ(Templates(5), (std::vector<std::string>{store::EncipherField("<h1>(.*?)</h1>", kKey),
                                                    "电话：\r\n(\\d+)", "x'y", "note"}));
  EXPECT_EQ(Templates(2), (std::vector<std::string>{"old", "old", "old", "note"}));
  // The id template neither renumbered nor duplicated engine 5.
  EXPECT_EQ(stores().OpenMainQuery("select count(*) from engine where id=5").Int(0), 1);
}

TEST_F(TemplateCopyTest, EntriesWhoseEngineIsGoneArePassedOver) {
  copy_.RunQuery(stores(), "黄页");
  copy_.SetAllChecked(true);
  // Engine 2 vanishes after the query, so its checked entry no longer has a row.
  stores().Exec(store::StoreId::Engine, "delete from engine where id=2", {});
  EXPECT_EQ(copy_.Confirm(stores(), {{"ComTel", "new"}}, kKey), TemplateCopy::Outcome::Done);
  EXPECT_EQ(Templates(5)[1], "new");
  // Seven rows minus the deleted one: the stale entry did not insert a new row.
  EXPECT_EQ(stores().OpenMainQuery("select count(*) from engine").Int(0), 6);
}

}  // namespace
}  // namespace qorvane::engines
