/*
 * Writes each row as one CP936 line, converted from the values' UTF-8 text, into a staged file
 * that Finish renames over the target.
 */
#include "records/export/TextFileWriter.h"

#include <utility>

#include "base/Cp936.h"
#include "records/export/ExportValues.h"

namespace qorvane::records {

TextFileWriter::TextFileWriter(std::string path) : path_(std::move(path)) {}

void TextFileWriter::Begin(const std::vector<ExportColumn>& columns, std::int64_t) {
  columnCount_ = columns.size();
  file_.emplace(path_);
}

void TextFileWriter::AddRow(const std::vector<ExportValue>& row) {
  RequireRowWidth(row, columnCount_);
  line_.clear();
  for (const ExportValue& value : row) {
    line_ += text::Utf8ToCp936(ExportValueText(value));
    // Every value gets a trailing tab, the last one included: a row ("a", 1) becomes "a\t1\t\r\n".
    line_ += '\t';
  }
  line_ += "\r\n";
  file_->Write(line_);
}

std::vector<std::string> TextFileWriter::Finish() {
  file_->Commit();
  return {path_};
}

}  // namespace qorvane::records
