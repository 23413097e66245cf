#pragma once

// The spreadsheet file of today's format, written by libxlsxwriter in its constant-memory
// mode: texts in UTF-8, numbers as numbers, a bold and frozen header row with a filter over
// the used range, and column widths fitted to the content. One sheet holds up to 1,048,575
// records.

#include <cstdint>
#include <optional>
#include <string>

#include "records/export/ColumnWidths.h"
#include "records/export/StagedFile.h"
#include "records/export/TableFileWriter.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace qorvane::records {

inline constexpr std::int64_t kRecordsPerXlsxSheet = 1048575;

class XlsxFileWriter final : public TableFileWriter {
 public:
  explicit XlsxFileWriter(std::string path);
  // Drops a workbook not finished; the staged file goes with it.
  ~XlsxFileWriter() override;
  XlsxFileWriter(const XlsxFileWriter&) = delete;
  XlsxFileWriter& operator=(const XlsxFileWriter&) = delete;

  void Begin(const std::vector<ExportColumn>& columns, std::int64_t recordCount) override;
  void AddRow(const std::vector<ExportValue>& row) override;
  std::vector<std::string> Finish() override;

 private:
  void WriteText(std::uint32_t row, std::uint16_t column, const std::string& text,
                 lxw_format* format);
  void Check(int error) const;
  [[noreturn]] void TooManyRecords() const;

  std::string path_;
  std::vector<ExportColumn> columns_;
  std::optional<StagedFile> file_;
  std::optional<ColumnWidths> widths_;
  std::string tmpFolder_;  // the library's own temporary files stay beside the target too
  lxw_workbook* workbook_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  std::string scratch_;  // a text escaped on its way to the library
  std::uint32_t row_ = 0;
};

}  // namespace qorvane::records
