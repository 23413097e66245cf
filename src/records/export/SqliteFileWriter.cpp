/*
 * Writes the export into a new SQLite database held in a staged file. Begin creates the file,
 * opens it as a database, creates one table with a column type per column kind, opens a
 * transaction and prepares one insert statement. AddRow binds and runs that statement for each
 * row. Finish commits and closes the database, then commits the staged file over the target. Store
 * errors become ExportError with the target path.
 */
#include "records/export/SqliteFileWriter.h"

#include <utility>

#include "base/Strings.h"
#include "records/export/ExportValues.h"

namespace qorvane::records {
namespace {

// Inner quotes are doubled so that any name stays one SQL identifier, e.g. a"b becomes "a""b".
std::string QuotedName(std::string_view name) {
  return "\"" + text::ReplaceAll(name, "\"", "\"\"") + "\"";
}

std::string_view SqlType(CellKind kind) {
  switch (kind) {
    case CellKind::Integer:
      return "INTEGER";
    case CellKind::Real:
      return "REAL";
    case CellKind::Text:
      return "TEXT";
  }
  return "TEXT";
}

struct BoundValue {
  store::SqlValue operator()(std::monostate) const { return nullptr; }
  store::SqlValue operator()(std::int64_t number) const { return number; }
  store::SqlValue operator()(double number) const { return number; }
  store::SqlValue operator()(const std::string& text) const { return text; }
};

}  // namespace

SqliteFileWriter::SqliteFileWriter(std::string path) : path_(std::move(path)) {}

void SqliteFileWriter::Begin(const std::vector<ExportColumn>& columns, std::int64_t) {
  columnCount_ = columns.size();
  file_.emplace(path_);
  // Both statements are built in one pass and closed when run; two columns give "VALUES(?,?)".
  std::string create = "CREATE TABLE " + QuotedName(kExportTableName) + "(";
  std::string insert = "INSERT INTO " + QuotedName(kExportTableName) + " VALUES(";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::string_view separator = i == 0 ? "" : ",";
    create += std::string(separator) + QuotedName(columns[i].column) + " " +
              std::string(SqlType(columns[i].kind));
    insert += std::string(separator) + "?";
  }
  try {
    db_.emplace(file_->Path(), store::OpenMode::ExistingReadWrite);
    // A failed export throws the whole file away, and Finish syncs it: no journal needed.
    db_->Exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    db_->Exec(create + ")");
    // All inserts share this one transaction, which Finish commits; without it SQLite would commit
    // each insert on its own.
    db_->Exec("BEGIN");
    insert_.emplace(db_->Prepare(insert + ")"));
  } catch (const store::StoreError& error) {
    Fail(error);
  }
}

void SqliteFileWriter::AddRow(const std::vector<ExportValue>& row) {
  RequireRowWidth(row, columnCount_);
  try {
    for (std::size_t i = 0; i < row.size(); ++i) {
      // SQLite numbers its parameters from 1, so value i binds to i + 1.
      insert_->Bind(static_cast<int>(i + 1), std::visit(BoundValue{}, row[i]));
    }
    insert_->Run();
  } catch (const store::StoreError& error) {
    Fail(error);
  }
}

std::vector<std::string> SqliteFileWriter::Finish() {
  try {
    // The statement is released before COMMIT, and the connection is closed before the file is
    // committed, so every page is written when Close syncs and renames the file.
    insert_.reset();
    db_->Exec("COMMIT");
    db_.reset();
  } catch (const store::StoreError& error) {
    Fail(error);
  }
  file_->Commit();
  return {path_};
}

void SqliteFileWriter::Fail(const store::StoreError& error) const {
  throw ExportError("cannot write " + path_ + ": " + error.what());
}

}  // namespace qorvane::records
