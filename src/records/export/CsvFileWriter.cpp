/*
 * Writes an export table as CSV. Begin opens the staged file, writes the UTF-8 byte-order mark and
 * a header line of the captions. AddRow checks each row against the column count from Begin and
 * turns its values into text. WriteLine quotes each field where needed and joins the fields with
 * commas. Finish commits the file and returns its path, so Begin must be called before AddRow or
 * Finish.
 */
#include "records/export/CsvFileWriter.h"

#include <utility>

#include "records/export/ExportValues.h"

namespace qorvane::records {

// For example, a"b becomes "a""b" and a,b becomes "a,b", while ab is returned unchanged.
std::string CsvField(std::string_view value) {
  if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
    return std::string(value);
  }
  std::string quoted = "\"";
  for (const char c : value) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  quoted += '"';
  return quoted;
}

CsvFileWriter::CsvFileWriter(std::string path) : path_(std::move(path)) {}

// The record count is not used.
void CsvFileWriter::Begin(const std::vector<ExportColumn>& columns, std::int64_t) {
  columnCount_ = columns.size();
  file_.emplace(path_);
  file_->Write("\xEF\xBB\xBF");
  fields_.clear();
  for (const ExportColumn& column : columns) {
    fields_.push_back(column.caption);
  }
  WriteLine(fields_);
}

void CsvFileWriter::AddRow(const std::vector<ExportValue>& row) {
  RequireRowWidth(row, columnCount_);
  fields_.clear();
  for (const ExportValue& value : row) {
    fields_.push_back(ExportValueText(value));
  }
  WriteLine(fields_);
}

void CsvFileWriter::WriteLine(const std::vector<std::string>& fields) {
  line_.clear();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) {
      line_ += ',';
    }
    line_ += CsvField(fields[i]);
  }
  line_ += "\r\n";
  file_->Write(line_);
}

std::vector<std::string> CsvFileWriter::Finish() {
  file_->Commit();
  return {path_};
}

}  // namespace qorvane::records
