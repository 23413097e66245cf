#pragma once

// The binary spreadsheet format: one worksheet of cell records per file, at most 60,000
// records a file. More records than that go into part files named by the target's name with
// 1, 2, … before the extension, each with its own header row.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/export/CompoundDocument.h"
#include "records/export/StagedFile.h"
#include "records/export/TableFileWriter.h"

namespace qorvane::records {

class XlsFileWriter final : public TableFileWriter {
 public:
  explicit XlsFileWriter(std::string path);

  void Begin(const std::vector<ExportColumn>& columns, std::int64_t recordCount) override;
  void AddRow(const std::vector<ExportValue>& row) override;
  std::vector<std::string> Finish() override;

 private:
  void StartFile();
  void EndFile();
  void AppendCell(std::uint16_t row, std::uint16_t column, CellKind kind, const ExportValue& value);

  std::string path_;
  std::vector<ExportColumn> columns_;
  std::int64_t partCount_ = 0;  // 0: the one file under the target's own name
  std::vector<std::unique_ptr<StagedFile>> files_;
  std::unique_ptr<CompoundDocument> document_;  // of the last file
  std::uint64_t sheetStart_ = 0;
  std::uint16_t row_ = 0;
  std::int64_t recordsInFile_ = 0;
  std::string bytes_;
};

}  // namespace qorvane::records
