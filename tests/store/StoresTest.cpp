/*
 * Tests the Stores connection and the Database, Statement and Query wrappers against fixture
 * stores. It covers id numbering, which store holds which table, the company store's journal
 * settings, read-only opening, file creation and permissions, column lookup by name, named binding
 * and SQL text functions. Failures surface as StoreError, except through ExecSQL, which ignores a
 * statement that fails.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "store/StoreFile.h"
#include "store/Stores.h"
#include "support/StoreFixture.h"

namespace qorvane::store {
namespace {

TEST(Stores, NextIdGivesOneOnAnEmptyTableAndMaxPlusOneOtherwise) {
  test::StoreFixture fixture(false);
  auto& stores = fixture.Stores();
  // NextId returns text: '1' for an empty table, the largest id plus one otherwise, and empty text
  // when the query fails.
  EXPECT_EQ(stores.NextId(StoreId::Engine, "engine", "id"), "1");
  stores.ExecSQL(StoreId::Engine, "insert into engine(id, name) values(41, 'x')");
  EXPECT_EQ(stores.NextId(StoreId::Engine, "engine", "id"), "42");
  EXPECT_EQ(stores.NextId(StoreId::Engine, "nosuchtable", "id"), "");
}

TEST(Stores, ConnectOpensOnlyExistingStoresWithTheirCoreTables) {
  test::StoreFixture fixture;
  Stores stores;
  EXPECT_TRUE(stores.ConnectStores(fixture.AppDir()));
  EXPECT_TRUE(stores.TableExists(StoreId::Company, "XTCS"));
  EXPECT_FALSE(stores.TableExists(StoreId::Company, "engine"));
  EXPECT_TRUE(stores.ColumnExists("engine", "refererbz"));
  EXPECT_FALSE(stores.ColumnExists("engine", "nosuchcolumn"));
  // A connect that fails on a missing directory also leaves the earlier connection closed.
  EXPECT_FALSE(stores.ConnectStores(fixture.AppDir() + "missing/"));
  EXPECT_FALSE(stores.IsConnected());
}

TEST(Stores, TheCompanyStoreWritesAheadUnlessOpenedToRead) {
  test::StoreFixture fixture;
  const auto pragma = [](const Stores& stores, const char* name) {
    return stores.OpenCompanyQuery(std::string("PRAGMA ") + name).Text(0);
  };
  EXPECT_EQ(pragma(fixture.Stores(), "journal_mode"), "wal");
  EXPECT_EQ(pragma(fixture.Stores(), "synchronous"), "1");  // NORMAL

  // Closed, the file is whole on its own again: no log beside it that a copy could miss.
  fixture.Stores() = Stores();
  EXPECT_FALSE(std::filesystem::exists(fixture.AppDir() + "cominfo.jdb-wal"));
  Stores reader;
  ASSERT_TRUE(reader.ConnectStores(fixture.AppDir(), OpenMode::ExistingReadOnly));
  // Opened read-only, the store keeps the delete journal mode instead of switching to wal, and
  // every write to either store throws.
  EXPECT_EQ(pragma(reader, "journal_mode"), "delete");
  EXPECT_THROW(reader.Exec(StoreId::Company, "delete from XTCS", {}), StoreError);
  EXPECT_THROW(reader.Exec(StoreId::Engine, "delete from engine", {}), StoreError);
  EXPECT_FALSE(reader.OpenCompanyQuery("select count(*) from XTCS").Eof());
}

TEST(StoreFile, TheCompanyStoreIsPrivateAndAFailedScriptLeavesNoFile) {
  test::TempDir dir;
  // Mode 0600 limits the file to its owner; the check masks off the file-type bits.
  CreateStoreFile(dir.File("cominfo.jdb"), {"create table t(x)"}, 0600);
  struct stat info {};
  ASSERT_EQ(::stat(dir.File("cominfo.jdb").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600U);
  // An existing file is not overwritten, so the second create throws.
  EXPECT_THROW(CreateStoreFile(dir.File("cominfo.jdb"), {"create table t(x)"}, 0600), StoreError);
  EXPECT_THROW(CreateStoreFile(dir.File("bad.jdb"), {"create table t(x); nonsense;"}, 0600),
               StoreError);
  // The script fails on its second statement, and the partly made file is removed.
  EXPECT_FALSE(std::filesystem::exists(dir.File("bad.jdb")));
}

TEST(Query, ReadsColumnsByNameInAnyCaseAndReportsErrors) {
  test::StoreFixture fixture(false);
  auto& stores = fixture.Stores();
  stores.Exec(StoreId::Engine, "insert into engine(id, name, pagecount) values(?, ?, ?)",
              {std::int64_t{5}, std::string("名"), std::string("12")});
  // The columns are asked for in other letter cases than the query uses. pagecount was bound as
  // the text '12' but still reads as the integer 12, and a null reads as empty text.
  const Query query = stores.OpenMainQuery("select ID, NAME, PageCount, cookie from engine");
  EXPECT_EQ(query.Int("id"), 5);
  EXPECT_EQ(query.Text("name"), "名");
  EXPECT_EQ(query.Int("pagecount"), 12);
  EXPECT_TRUE(query.IsNull("COOKIE"));
  EXPECT_EQ(query.Text("cookie"), "");
  EXPECT_THROW(query.Text("nosuch"), StoreError);
  EXPECT_THROW(stores.OpenMainQuery("select * from nosuch"), StoreError);
  stores.ExecSQL(StoreId::Engine, "this is no statement");  // ignored
}

TEST(Statement, BindsNamedParametersAndRefusesUnknownNames) {
  test::StoreFixture fixture(false);
  const Database& db = fixture.Stores().Db(StoreId::Engine);
  Statement insert = db.Prepare("insert into engine(id, name, cookie) values(:id, :name, :cookie)");
  // Bound out of the statement's order: each value reaches the column its name says.
  insert.Bind(":cookie", std::string("c"))
      .Bind(":id", std::int64_t{3})
      .Bind(":name", std::string("n"));
  insert.Run();
  const Query row = fixture.Stores().OpenMainQuery("select id, name, cookie from engine");
  EXPECT_EQ(row.Int("id"), 3);
  EXPECT_EQ(row.Text("name"), "n");
  EXPECT_EQ(row.Text("cookie"), "c");
  EXPECT_THROW(insert.Bind(":nosuch", std::int64_t{1}), StoreError);
  EXPECT_THROW(insert.Bind("id", std::int64_t{1}), StoreError);  // the prefix is part of the name
}

std::string Bracketed(std::string_view text) {
  return "[" + std::string(text) + "]";
}

TEST(Database, ATextFunctionMapsEveryValueAndSeesNullAsEmpty) {
  test::StoreFixture fixture(false);
  const Database& db = fixture.Stores().Db(StoreId::Company);
  // Bracketed receives SQL null as an empty view and a number as its text, so 12 becomes '[12]'.
  db.DefineTextFunction("bracketed", Bracketed);
  const Query row = db.Open("select bracketed('甲 b'), bracketed(null), bracketed(12)");
  EXPECT_EQ(row.Text(0), "[甲 b]");
  EXPECT_EQ(row.Text(1), "[]");
  EXPECT_EQ(row.Text(2), "[12]");
  // Deterministic, so an expression index may use it on this connection.
  EXPECT_NO_THROW(db.Exec("create temp table t(v text); create index temp.t_v on t(bracketed(v))"));
}

}  // namespace
}  // namespace qorvane::store
