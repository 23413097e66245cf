#pragma once

// The tab-separated text file: CP936, every value followed by a TAB, lines ended by CR LF,
// no header.

#include <optional>
#include <string>

#include "records/export/StagedFile.h"
#include "records/export/TableFileWriter.h"

namespace qorvane::records {

class TextFileWriter final : public TableFileWriter {
 public:
  explicit TextFileWriter(std::string path);

  void Begin(const std::vector<ExportColumn>& columns, std::int64_t recordCount) override;
  void AddRow(const std::vector<ExportValue>& row) override;
  std::vector<std::string> Finish() override;

 private:
  std::string path_;
  std::size_t columnCount_ = 0;
  std::optional<StagedFile> file_;
  std::string line_;
};

}  // namespace qorvane::records
