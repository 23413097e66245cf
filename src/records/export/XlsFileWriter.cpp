/*
 * Writes rows as binary-spreadsheet cell records, one compound document per file, and splits the
 * rows into numbered part files when the counted records exceed the per-file limit. StartFile
 * stages a file and writes the globals, the sheet start and the header row. AddRow appends cell
 * records and moves on to a new part at the limit. EndFile closes the sheet and patches its
 * dimensions. Finish ends the last file, adds any empty parts the count promised, and commits
 * every file in order.
 */
#include "records/export/XlsFileWriter.h"

#include <filesystem>
#include <utility>

#include "base/Cp936.h"
#include "records/export/ExportValues.h"
#include "records/export/XlsRecords.h"

namespace qorvane::records {
namespace {

constexpr std::size_t kMaxLabelBytes = 254;

// "out/data.xls" with part 2 gives "out/data2.xls".
std::string PartName(const std::string& path, std::int64_t part) {
  const std::filesystem::path target(path);
  return (target.parent_path() /
          (target.stem().string() + std::to_string(part) + target.extension().string()))
      .string();
}

std::u16string LabelText(std::string_view utf8) {
  return text::Cp936TextAsUtf16(utf8, kMaxLabelBytes);
}

}  // namespace

XlsFileWriter::XlsFileWriter(std::string path) : path_(std::move(path)) {}

void XlsFileWriter::Begin(const std::vector<ExportColumn>& columns, std::int64_t recordCount) {
  columns_ = columns;
  // This is a ceiling division: 120001 records give (120001 + 59999) / 60000 = 3 parts, while
  // 60000 or fewer keep the target's own name.
  partCount_ = recordCount > kRecordsPerXlsFile
                   ? (recordCount + kRecordsPerXlsFile - 1) / kRecordsPerXlsFile
                   : 0;
  StartFile();
}

void XlsFileWriter::StartFile() {
  const std::string name =
      partCount_ == 0 ? path_ : PartName(path_, static_cast<std::int64_t>(files_.size()) + 1);
  files_.push_back(std::make_unique<StagedFile>(name));
  document_ = std::make_unique<CompoundDocument>(*files_.back(), "Workbook");
  bytes_.clear();
  xls::AppendGlobals(bytes_);
  // This is where the sheet's BOF begins, so that EndFile can find and rewrite its dimensions
  // record.
  sheetStart_ = bytes_.size();
  xls::AppendSheetStart(bytes_);
  for (std::size_t column = 0; column < columns_.size(); ++column) {
    xls::AppendLabel(bytes_, 0, static_cast<std::uint16_t>(column),
                     LabelText(columns_[column].caption));
  }
  document_->Write(bytes_);
  row_ = 1;
  recordsInFile_ = 0;
}

void XlsFileWriter::EndFile() {
  bytes_.clear();
  xls::AppendSheetEnd(bytes_);
  document_->Write(bytes_);
  // row_ is one past the last row written, so a header plus 5 rows gives 6.
  document_->Rewrite(sheetStart_ + xls::kDimensionsOffset,
                     xls::Dimensions(row_, static_cast<std::uint16_t>(columns_.size())));
  document_->Finish();
  files_.back()->Close();
}

void XlsFileWriter::AddRow(const std::vector<ExportValue>& row) {
  RequireRowWidth(row, columns_.size());
  // A full file is closed only when another row arrives, so an export of exactly 60000 records
  // stays in one file.
  if (recordsInFile_ == kRecordsPerXlsFile) {
    // More rows than recordCount announced would need a part that was never named.
    if (static_cast<std::int64_t>(files_.size()) >= partCount_) {
      throw ExportError("cannot write " + path_ + ": more records came than were counted");
    }
    EndFile();
    StartFile();
  }
  bytes_.clear();
  for (std::size_t column = 0; column < row.size(); ++column) {
    AppendCell(row_, static_cast<std::uint16_t>(column), columns_[column].kind, row[column]);
  }
  document_->Write(bytes_);
  ++row_;
  ++recordsInFile_;
}

void XlsFileWriter::AppendCell(std::uint16_t row, std::uint16_t column, CellKind kind,
                               const ExportValue& value) {
  if (std::holds_alternative<std::monostate>(value)) {
    xls::AppendBlank(bytes_, row, column);
  } else if (const auto* integer = std::get_if<std::int64_t>(&value);
             integer != nullptr && kind != CellKind::Text) {
    // Integers outside the RK range, such as 1 << 30, are written as 8-byte doubles.
    if (xls::FitsRk(*integer)) {
      xls::AppendRk(bytes_, row, column, *integer);
    } else {
      xls::AppendNumber(bytes_, row, column, static_cast<double>(*integer));
    }
  } else if (const auto* real = std::get_if<double>(&value);
             real != nullptr && kind != CellKind::Text) {
    xls::AppendNumber(bytes_, row, column, *real);
  } else {
    xls::AppendLabel(bytes_, row, column, LabelText(ExportValueText(value)));
  }
}

std::vector<std::string> XlsFileWriter::Finish() {
  EndFile();
  // A count that promised more parts than the records filled still gets every named file.
  while (static_cast<std::int64_t>(files_.size()) < partCount_) {
    StartFile();
    EndFile();
  }
  std::vector<std::string> written;
  for (const auto& file : files_) {
    file->Commit();
    written.push_back(file->Target());
  }
  return written;
}

}  // namespace qorvane::records
