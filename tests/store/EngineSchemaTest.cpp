/*
 * Checks the engine schema description against the real engine table and uses it to build, bind
 * and read statements. Every table column has to be in the schema and every schema column in the
 * table. Each record field is written to and read from its own column, and loading deciphers and
 * unescapes only the field templates. The generated SQL names parameters after the schema's
 * spelling of each column and refuses unknown names. DistinctEngine and RecordColumns feed the
 * round trip: one gives each field a value of its own, the other picks the schema columns the
 * Engine record carries.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/Strings.h"
#include "store/Cipher.h"
#include "store/EngineSchema.h"
#include "support/StoreFixture.h"

namespace qorvane::store {
namespace {

constexpr std::string_view kKey = "7D3A91C4E25B8F06";

class EngineSchemaTest : public ::testing::Test {
 protected:
  Stores& stores() { return fixture_.Stores(); }
  test::StoreFixture fixture_{false};
};

TEST_F(EngineSchemaTest, NamesEveryColumnOfTheEngineTable) {
  std::set<std::string> tableColumns;
  for (Query column = stores().OpenMainQuery("pragma table_info(engine)"); !column.Eof();
       column.Next()) {
    const std::string name = column.Text("name");
    tableColumns.insert(text::ToLowerAscii(name));
    EXPECT_NE(FindEngineColumn(name), nullptr) << "column " << name << " is not in the schema";
  }
  for (const EngineSchemaColumn& column : EngineSchema()) {
    EXPECT_TRUE(tableColumns.contains(text::ToLowerAscii(column.name)))
        << "the schema names " << column.name << ", which table engine lacks";
  }
  // Equal sizes also catch a schema that names one column twice, which the two containment loops
  // alone would let pass.
  EXPECT_EQ(tableColumns.size(), EngineSchema().size());
}

// Every record field holds a value of its own, so a field written to or read from another
// field's column shows.
Engine DistinctEngine() {
  Engine engine;
  engine.ID = 1;
  engine.NAME = "name";
  engine.TABLETEMPLATE = "tabletemplate";
  engine.tableurl = "tableurl";
  engine.PAGECOUNT = 2;
  engine.HY = 3;
  engine.DQ = 4;
  engine.zt = 5;
  engine.resultcount = 6;
  engine.wxresult = 7;
  engine.wcpage = 8;
  engine.pagecs = "pagecs";
  engine.cookie = "cookie";
  engine.bm = 9;
  engine.ComName = "ComName";
  engine.ComLxr = "ComLxr";
  engine.ComZW = "ComZW";
  engine.ComJYFW = "ComJYFW";
  engine.ComTel = "ComTel";
  engine.ComFax = "ComFax";
  engine.ComAddress = "ComAddress";
  engine.ComPostCode = "ComPostCode";
  engine.ComEmail = "ComEmail";
  engine.ComUrl = "ComUrl";
  engine.jj = "jj";
  engine.commobile = "commobile";
  engine.cs = {"cs1", "cs2", "cs3", "cs4", "cs5", "cs6", "cs7", "cs8"};
  engine.PageIndex = 10;
  engine.refererbz = true;
  return engine;
}

// Keeps schema order; the same list is passed to EngineInsertSql and to BindEngine, so the
// parameters line up.
std::vector<std::string_view> RecordColumns() {
  std::vector<std::string_view> columns;
  for (const EngineSchemaColumn& column : EngineSchema()) {
    if (column.InRecord()) {
      columns.push_back(column.name);
    }
  }
  return columns;
}

TEST_F(EngineSchemaTest, EachRecordFieldIsStoredInItsOwnColumnAndReadBack) {
  const Engine engine = DistinctEngine();
  Statement insert = stores().Db(StoreId::Engine).Prepare(EngineInsertSql(RecordColumns()));
  BindEngine(insert, engine, RecordColumns(), kKey);
  insert.Run();

  const Query row = stores().OpenMainQuery("select * from engine");
  // Numeric columns are checked by value. refererbz true is stored as 1.
  const std::pair<const char*, std::int64_t> numbers[] = {
      {"id", 1}, {"pagecount", 2},   {"hy", 3},        {"dq", 4},
      {"zt", 5}, {"resultcount", 6}, {"wxresult", 7},  {"wcpage", 8},
      {"bm", 9}, {"PageIndex", 10},  {"refererbz", 1},
  };
  for (const auto& [column, value] : numbers) {
    EXPECT_EQ(row.Int(column), value) << column;
  }
  // Text columns hold their own names; the company-name template enciphered.
  for (const EngineSchemaColumn& column : EngineSchema()) {
    // TextMember is non-null only for text fields, so this loop covers just those columns.
    if (TextMember(column, engine) != nullptr) {
      const std::string stored = row.Text(column.name);
      // ComName is stored enciphered, so it is deciphered before comparing. The check after the
      // loop shows that its stored text does differ from the plain value.
      EXPECT_EQ(column.name == "ComName" ? DecipherField(stored, kKey) : stored, column.name)
          << column.name;
    }
  }
  EXPECT_NE(row.Text("ComName"), "ComName");

  const Query reread = stores().OpenMainQuery("select " + EngineRecordColumns() + " from engine");
  // Reading through EngineRecordColumns gives back an Engine equal to the one written, so writing
  // and reading agree field by field.
  EXPECT_EQ(ReadEngine(reread, kKey), engine);
}

TEST_F(EngineSchemaTest, LoadingDeciphersAndUnescapesOnlyTheFieldTemplates) {
  // Literal #13/#10 are written into tabletemplate, tableurl and cookie, which stay as they are.
  // ComName (enciphered), ComTel and cs8 come back with CR/LF.
  stores().Exec(StoreId::Engine,
                "insert into engine (id, tabletemplate, tableurl, cookie, ComName, ComTel, cs8) "
                "values (1, 'a#13#10b', 'u#10', 'k#13', ?, 't#13#10', 'x#10y')",
                {EncipherField("<b>#13#10</b>", kKey)});
  const Query row = stores().OpenMainQuery("select " + EngineRecordColumns() + " from engine");
  const Engine engine = ReadEngine(row, kKey);
  EXPECT_EQ(engine.TABLETEMPLATE, "a#13#10b");
  EXPECT_EQ(engine.tableurl, "u#10");
  EXPECT_EQ(engine.cookie, "k#13");
  EXPECT_EQ(engine.ComName, "<b>\r\n</b>");
  EXPECT_EQ(engine.ComTel, "t\r\n");
  EXPECT_EQ(engine.cs[7], "x\ny");
}

TEST_F(EngineSchemaTest, StatementsNameTheirParametersAndRefuseUnknownColumns) {
  // Lowercase input comes out in schema spelling, e.g. pageindex becomes PageIndex, and each
  // parameter is named :column.
  EXPECT_EQ(EngineInsertSql({"id", "pageindex", "bz"}),
            "insert into engine (id, PageIndex, bz) values (:id, :PageIndex, :bz)");
  EXPECT_EQ(EngineUpdateSql({"comname", "cs2"}),
            "update engine set ComName=:ComName, cs2=:cs2 where id=:id");
  // The first list becomes bound parameters. The second is copied from the source row selected by
  // :source.
  EXPECT_EQ(EngineCopySql({"id", "bz"}, {"name", "plid"}),
            "insert into engine (id, bz, name, plid) select :id, :bz, name, plid from engine "
            "where id=:source");
  // An unknown name, SQL text included, throws StoreError before any statement is built.
  EXPECT_THROW(EngineInsertSql({"id", "nosuch"}), StoreError);
  EXPECT_THROW(EngineUpdateSql({"name; drop table engine"}), StoreError);

  // Columns the record does not carry are left to the caller.
  Statement update = stores().Db(StoreId::Engine).Prepare(EngineUpdateSql({"name", "note"}));
  // note is a schema column the record does not carry, so binding the record leaves it unbound.
  BindEngine(update, DistinctEngine(), {"name", "note"}, kKey);
  // StoredValue throws for a column that has no record field.
  EXPECT_THROW(StoredValue(*FindEngineColumn("note"), DistinctEngine(), kKey), StoreError);
}

}  // namespace
}  // namespace qorvane::store
