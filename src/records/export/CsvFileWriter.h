#pragma once

// The CSV file: UTF-8 with a byte-order mark (so spreadsheet programs take it for UTF-8), a
// header row of the captions, RFC 4180 quoting, lines ended by CR LF.

#include <optional>
#include <string>
#include <string_view>

#include "records/export/StagedFile.h"
#include "records/export/TableFileWriter.h"

namespace qorvane::records {

// The field as it stands in a CSV line: quoted, with its quotes doubled, when it holds a
// comma, a quote, CR or LF; as it is otherwise.
std::string CsvField(std::string_view value);

class CsvFileWriter final : public TableFileWriter {
 public:
  explicit CsvFileWriter(std::string path);

  void Begin(const std::vector<ExportColumn>& columns, std::int64_t recordCount) override;
  void AddRow(const std::vector<ExportValue>& row) override;
  std::vector<std::string> Finish() override;

 private:
  void WriteLine(const std::vector<std::string>& fields);

  std::string path_;
  std::size_t columnCount_ = 0;
  std::optional<StagedFile> file_;
  std::vector<std::string> fields_;
  std::string line_;
};

}  // namespace qorvane::records
