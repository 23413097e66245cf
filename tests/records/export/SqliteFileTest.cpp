// The database export: a new SQLite file with one typed table of the rows.

#include <gtest/gtest.h>

#include "records/export/ExportTable.h"
#include "store/Database.h"
#include "support/TempDir.h"

namespace qorvane::records {
namespace {

// Each column type follows its kind (integer, text or real), nulls stay NULL, and the empty text
// stays '' rather than NULL.
TEST(SqliteFile, HoldsOneTableTypedByKindWithEveryValue) {
  qorvane::test::TempDir dir;
  const std::string path = dir.File("list.db");
  test::WriteTable(path, test::AwkwardColumns(), test::AwkwardRows());

  // Opened read-only, so the checks cannot alter the file.
  const store::Database db(path, store::OpenMode::ExistingReadOnly);
  std::string schema;
  for (store::Query column = db.Open("PRAGMA table_info(\"公司信息\")"); !column.Eof();
       column.Next()) {
    schema += column.Text("name") + " " + column.Text("type") + ";";
  }
  EXPECT_EQ(schema, "id INTEGER;name TEXT;jj TEXT;score REAL;big INTEGER;tel TEXT;");
  // sqlite_master holds exactly one entry, the table, so no index or other object was created.
  EXPECT_EQ(db.Open("select count(*) from sqlite_master").Int(0), 1);

  std::vector<std::string> rows;
  for (store::Query row =
           db.Open("select quote(id), quote(name), quote(jj), quote(score), quote(big), quote(tel) "
                   "from \"公司信息\" order by rowid");
       !row.Eof(); row.Next()) {
    std::string line;
    for (int i = 0; i < 6; ++i) {
      line += row.Text(i) + "|";
    }
    rows.push_back(line);
  }
  EXPECT_EQ(rows,
            (std::vector<std::string>{
                "1|'北京喆晟科技有限公司'|'第一行\r\n第二行'|2.5|1000000000000|'010-1234,5678'|",
                "-5|'say \"hi\"'|'tab\there'|NULL|536870912|NULL|",
                "NULL|'😀 笑脸'|'a,b\nc'|-0.125|-536870912|''|",
            }));
}

}  // namespace
}  // namespace qorvane::records
