#pragma once

// The database file: a new SQLite file with one table "公司信息", one column per export column
// named by its cominfo column and typed by its kind.

#include <optional>
#include <string>

#include "records/export/StagedFile.h"
#include "records/export/TableFileWriter.h"
#include "store/Database.h"

namespace qorvane::records {

inline constexpr const char* kExportTableName = "公司信息";

class SqliteFileWriter final : public TableFileWriter {
 public:
  explicit SqliteFileWriter(std::string path);

  void Begin(const std::vector<ExportColumn>& columns, std::int64_t recordCount) override;
  void AddRow(const std::vector<ExportValue>& row) override;
  std::vector<std::string> Finish() override;

 private:
  [[noreturn]] void Fail(const store::StoreError& error) const;

  std::string path_;
  std::size_t columnCount_ = 0;
  // Declared in this order so the statement goes before its connection, and the connection
  // before the file is removed.
  std::optional<StagedFile> file_;
  std::optional<store::Database> db_;
  std::optional<store::Statement> insert_;
};

}  // namespace qorvane::records
