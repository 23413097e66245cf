/*
 * Renders stores as text for comparison. DumpStore lists every schema entry and then every row of
 * every table, ColumnsOf lists a table's column names, and CompanyStoreBytes joins the raw bytes
 * of the company store file and its write-ahead log.
 */
#include "support/StoreDump.h"

#include <filesystem>
#include <vector>

#include "store/StoreFile.h"
#include "store/Stores.h"

namespace qorvane::test {

std::string DumpStore(const store::Database& db) {
  std::string dump;
  std::vector<std::string> tables;
  // Ordering by name makes the dump independent of creation order. rfind at position 0 is a prefix
  // test, so only entries whose SQL starts with CREATE TABLE in either letter case add a table.
  for (auto query = db.Open("select name, sql from sqlite_master order by name"); !query.Eof();
       query.Next()) {
    dump += query.Text(1) + "\n";
    if (query.Text(1).rfind("CREATE TABLE", 0) == 0 ||
        query.Text(1).rfind("create table", 0) == 0) {
      tables.push_back(query.Text(0));
    }
  }
  for (const std::string& table : tables) {
    // Rows come in rowid order, and NULL is written as <null> so that it differs from empty text.
    // Each row becomes a line such as "engine:1|x|<null>|".
    for (auto rows = db.Open("select * from \"" + table + "\" order by rowid"); !rows.Eof();
         rows.Next()) {
      dump += table + ":";
      for (int i = 0; i < rows.ColumnCount(); ++i) {
        dump += (rows.IsNull(i) ? std::string("<null>") : rows.Text(i)) + "|";
      }
      dump += "\n";
    }
  }
  return dump;
}

std::string ColumnsOf(const store::Database& db, const std::string& table) {
  std::string columns;
  for (auto query =
           db.Open("select name from pragma_table_info(?)", std::vector<store::SqlValue>{table});
       !query.Eof(); query.Next()) {
    columns += (columns.empty() ? "" : ",") + query.Text(0);
  }
  return columns;
}

std::string CompanyStoreBytes(const std::string& appDir) {
  std::string bytes;
  // The empty suffix reads the main file and "-wal" reads its log; a file that does not exist adds
  // nothing.
  for (const char* suffix : {"", "-wal"}) {
    const std::string file = appDir + std::string(store::kCompanyStoreFile) + suffix;
    if (std::filesystem::exists(file)) {
      bytes += store::ReadWholeFile(file);
    }
  }
  return bytes;
}

}  // namespace qorvane::test
