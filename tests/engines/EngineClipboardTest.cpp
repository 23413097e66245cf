/*
 * Checks PasteEngine, which duplicates a stored engine row under a new id into a chosen category.
 * The fixture seeds engine 7 with every column filled, and Row reads the pasted row back in a
 * fixed column order, so one whole-row comparison shows which columns are copied, reset or
 * cleared. The keyword-page flag decides whether the page parameter or the page count is kept, and
 * a missing copy, category or source engine means nothing is pasted.
 */
#include <gtest/gtest.h>

#include "engines/EngineClipboard.h"
#include "support/StoreFixture.h"

namespace qorvane::engines {
namespace {

class EngineClipboardTest : public ::testing::Test {
 protected:
  EngineClipboardTest() {
    // Every column of the copied engine holds something, so an uncopied one shows.
    stores().Exec(
        store::StoreId::Engine,
        "insert into engine (id, name, note, bz, hy, dq, sort, zdy, plid, plurl, plvalue, "
        "indexurl, tableurl, tabletemplate, pagecount, pagecs, wcpage, PageIndex, zt, "
        "resultcount, wxresult, cookie, bm, refererbz, ComName, ComLxr, ComZW, ComJYFW, ComTel, "
        "ComFax, ComAddress, ComPostCode, ComEmail, ComUrl, jj, commobile, cs1, cs8) values "
        "(7, 'name', 'note', 0, 0, 3, 5, 0, 9, 'plurl', 'plvalue', 'indexurl', 'tableurl', "
        "'tabletemplate', 12, 'pagecs', 4, 2, 3, 100, 50, 'cookie', 1, 1, 'ABCDEF0123456789', "
        "'lxr', 'zw', 'jyfw', 'tel', 'fax', 'address', 'postcode', 'email', 'url', 'jj', "
        "'mobile', 'cs1', 'cs8')",
        {});
  }

  store::Stores& stores() { return fixture_.Stores(); }

  // The pasted row's columns, as text, in a fixed order.
  std::vector<std::string> Row(int id) {
    // The last column, typeof(pagecs), shows whether the emptied page parameter is stored as text,
    // which reading the value alone cannot show.
    const store::Query row = stores().OpenMainQuery(
        "select name, note, bz, hy, dq, zdy, plid, plurl, plvalue, indexurl, tableurl, "
        "tabletemplate, pagecount, pagecs, wcpage, PageIndex, zt, resultcount, wxresult, "
        "cookie, bm, refererbz, ComName, ComLxr, ComZW, ComJYFW, ComTel, ComFax, ComAddress, "
        "ComPostCode, ComEmail, ComUrl, jj, commobile, cs1, cs8, typeof(pagecs) from engine "
        "where id=?",
        {id});
    std::vector<std::string> values;
    // Every column, the typeof one included, is read as text, so numbers compare as their decimal
    // strings.
    for (int i = 0; i < row.ColumnCount(); ++i) {
      values.push_back(row.Text(i));
    }
    return values;
  }

  test::StoreFixture fixture_{false};
};

TEST_F(EngineClipboardTest, PasteOnTheCategoryPageCopiesTheTemplatesAndThePageCount) {
  // Pasting onto the category page with category {1400, 0}: the copy takes the next id, 8, and
  // gets hy 1400 and dq 0.
  const auto id = PasteEngine(stores(), 7, EngineCategory{1400, 0}, false);
  ASSERT_EQ(id, 8);
  // Compared with the seeded row, the name, plid, the list and template columns, pagecount 12 and
  // the Com templates are kept; note, pagecs, cookie, cs1 and cs8 are emptied; bz is 0 for the
  // category page and zdy becomes 1; wcpage, PageIndex, zt, resultcount, wxresult, bm and
  // refererbz all go to 0.
  const std::vector<std::string> expected{"name",
                                          "",
                                          "0",
                                          "1400",
                                          "0",
                                          "1",
                                          "9",
                                          "plurl",
                                          "plvalue",
                                          "indexurl",
                                          "tableurl",
                                          "tabletemplate",
                                          "12",
                                          "",
                                          "0",
                                          "0",
                                          "0",
                                          "0",
                                          "0",
                                          "",
                                          "0",
                                          "0",
                                          "ABCDEF0123456789",
                                          "lxr",
                                          "zw",
                                          "jyfw",
                                          "tel",
                                          "fax",
                                          "address",
                                          "postcode",
                                          "email",
                                          "url",
                                          "jj",
                                          "mobile",
                                          "",
                                          "",
                                          "text"};
  EXPECT_EQ(Row(*id), expected);
}

TEST_F(EngineClipboardTest, PasteOnTheKeywordPageCopiesThePageParameterAndZeroesTheCount) {
  // On the keyword page the reverse holds: bz becomes 1, dq takes the -1 of the category, pagecs
  // is kept and pagecount is set to 0.
  const auto id = PasteEngine(stores(), 7, EngineCategory{0, -1}, true);
  ASSERT_EQ(id, 8);
  const std::vector<std::string> row = Row(*id);
  EXPECT_EQ(row[2], "1");        // bz
  EXPECT_EQ(row[4], "-1");       // dq
  EXPECT_EQ(row[12], "0");       // pagecount
  EXPECT_EQ(row[13], "pagecs");  // pagecs
}

TEST_F(EngineClipboardTest, NothingIsPastedWithoutACopyACategoryOrTheEngine) {
  // Each of the three refusals returns nullopt: first the empty copy slot, then a default
  // category, then a source id with no row.
  EXPECT_EQ(PasteEngine(stores(), kEmptyCopySlot, EngineCategory{0, 3}, false), std::nullopt);
  EXPECT_EQ(PasteEngine(stores(), 7, EngineCategory{}, false), std::nullopt);
  stores().Exec(store::StoreId::Engine, "delete from engine where id=7", {});
  EXPECT_EQ(PasteEngine(stores(), 7, EngineCategory{0, 3}, false), std::nullopt);
  // No refused paste inserted a row, so once engine 7 is deleted the table is empty.
  EXPECT_EQ(stores().OpenMainQuery("select count(*) from engine").Int(0), 0);
}

}  // namespace
}  // namespace qorvane::engines
