/*
 * Writes one worksheet through libxlsxwriter's constant-memory mode into a staged file, which is
 * committed only after the workbook closes without error. The calls must come in order. Begin
 * writes the bold header in row 0. Each AddRow writes the next row, since this mode flushes a row
 * once the next one starts. Finish sets the widths, freezes the header, adds the filter and closes
 * the workbook. Every text goes through WriteText, which cuts it to the cell limit, feeds the
 * width tracker and escapes literal "_xHHHH_" sequences.
 */
#include "records/export/XlsxFileWriter.h"

#include <xlsxwriter.h>

#include <filesystem>
#include <utility>

#include "records/export/ExportValues.h"

namespace qorvane::records {
namespace {

// A cell holds at most this many characters.
constexpr std::size_t kMaxCellCharacters = 32767;
// Integers beyond this magnitude would lose digits as a spreadsheet number; they go in as
// text.
constexpr std::int64_t kExactIntegerLimit = std::int64_t{1} << 53;

// Counts characters by their UTF-8 lead bytes and cuts before the one that would go past the
// limit. A string with no more bytes than the limit is returned whole. With a limit of 2, "aéb" is
// 4 bytes. The lead bytes of 'a' and 'é' bring the count to 2, and at 'b' the count already equals
// 2, so "aé" (3 bytes) is returned.
std::string_view CutToCharacters(std::string_view utf8, std::size_t maxCharacters) {
  if (utf8.size() <= maxCharacters) {
    return utf8;
  }
  std::size_t characters = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && characters++ == maxCharacters) {
      return utf8.substr(0, i);
    }
  }
  return utf8;
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Readers turn "_xHHHH_" in a text into the character HHHH (the library writes control
// characters that way), so an underscore starting such a sequence in the text itself is
// written as "_x005F_".
std::string EscapeUnderscores(std::string_view text) {
  std::string escaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The test i + 6 < size keeps text[i + 6] in range. "_x0041_" in the text becomes
    // "_x005F_x0041_", so a reader shows the underscore as written.
    if (text.compare(i, 2, "_x") == 0 && i + 6 < text.size() && IsHex(text[i + 2]) &&
        IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]) && text[i + 6] == '_') {
      escaped += "_x005F";
    }
    escaped += text[i];
  }
  return escaped;
}

}  // namespace

XlsxFileWriter::XlsxFileWriter(std::string path) : path_(std::move(path)) {}

XlsxFileWriter::~XlsxFileWriter() {
  if (workbook_ != nullptr) {
    lxw_workbook_free(workbook_);
  }
}

void XlsxFileWriter::Begin(const std::vector<ExportColumn>& columns, std::int64_t recordCount) {
  if (recordCount > kRecordsPerXlsxSheet) {
    TooManyRecords();
  }
  columns_ = columns;
  file_.emplace(path_);
  widths_.emplace(columns.size());
  tmpFolder_ = std::filesystem::path(file_->Path()).parent_path().string();
  // A bare file name has no parent folder, so the library's temporary files then go to the working
  // folder.
  if (tmpFolder_.empty()) {
    tmpFolder_ = ".";
  }
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = tmpFolder_.data();
  workbook_ = workbook_new_opt(file_->Path().c_str(), &options);
  if (workbook_ != nullptr) {
    sheet_ = workbook_add_worksheet(workbook_, nullptr);
  }
  if (sheet_ == nullptr) {
    throw ExportError("cannot write " + path_ + ": out of memory");
  }
  lxw_format* bold = workbook_add_format(workbook_);
  format_set_bold(bold);
  for (std::size_t column = 0; column < columns.size(); ++column) {
    WriteText(0, static_cast<std::uint16_t>(column), columns[column].caption, bold);
  }
  row_ = 1;
}

void XlsxFileWriter::AddRow(const std::vector<ExportValue>& row) {
  RequireRowWidth(row, columns_.size());
  // row_ counts the header too, so exactly 1,048,575 records fit. After them row_ is 1,048,576 and
  // the next row throws.
  if (row_ > kRecordsPerXlsxSheet) {
    TooManyRecords();
  }
  for (std::size_t i = 0; i < row.size(); ++i) {
    const auto column = static_cast<std::uint16_t>(i);
    const ExportValue& value = row[i];
    const bool numeric = columns_[i].kind != CellKind::Text;
    const auto* integer = std::get_if<std::int64_t>(&value);
    const auto* real = std::get_if<double>(&value);
    if (std::holds_alternative<std::monostate>(value)) {
      continue;
    }
    // Integers strictly within ±2^53 convert to double exactly. Larger ones, and every value in a
    // Text column, fall through to the text branches.
    if (numeric && integer != nullptr && *integer > -kExactIntegerLimit &&
        *integer < kExactIntegerLimit) {
      Check(worksheet_write_number(sheet_, row_, column, static_cast<double>(*integer), nullptr));
      widths_->Add(i, ExportValueText(value));
    } else if (numeric && real != nullptr) {
      Check(worksheet_write_number(sheet_, row_, column, *real, nullptr));
      widths_->Add(i, ExportValueText(value));
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      WriteText(row_, column, *text, nullptr);
    } else {
      WriteText(row_, column, ExportValueText(value), nullptr);
    }
  }
  ++row_;
}

void XlsxFileWriter::WriteText(std::uint32_t row, std::uint16_t column, const std::string& text,
                               lxw_format* format) {
  const std::string_view cell = CutToCharacters(text, kMaxCellCharacters);
  widths_->Add(column, cell);
  if (cell.empty()) {
    return;
  }
  // Most texts go to the library as they are, without a copy.
  const char* written = text.c_str();
  // A cut text must be copied anyway, because text.c_str() would hand over the whole string.
  // scratch_ keeps the copy alive until the library call returns.
  if (cell.size() != text.size() || cell.find("_x") != std::string_view::npos) {
    scratch_ = EscapeUnderscores(cell);
    written = scratch_.c_str();
  }
  Check(worksheet_write_string(sheet_, row, column, written, format));
}

std::vector<std::string> XlsxFileWriter::Finish() {
  // The library assembles the column list when it closes the workbook, so widths taken from
  // every row can still be set now.
  for (std::size_t column = 0; column < columns_.size(); ++column) {
    const auto index = static_cast<lxw_col_t>(column);
    Check(worksheet_set_column(sheet_, index, index, widths_->Width(column), nullptr));
  }
  worksheet_freeze_panes(sheet_, 1, 0);
  if (!columns_.empty()) {
    // The emptiness test above matters here: with no columns, size() - 1 would wrap around. The
    // filter spans the header row 0 through the last written row, row_ - 1.
    Check(
        worksheet_autofilter(sheet_, 0, 0, row_ - 1, static_cast<lxw_col_t>(columns_.size() - 1)));
  }
  // std::exchange clears workbook_ before closing, so the destructor never frees a workbook that
  // close has taken, even when close reports an error. Commit runs only after Check passes.
  const lxw_error closed = workbook_close(std::exchange(workbook_, nullptr));
  Check(closed);
  file_->Commit();
  return {path_};
}

void XlsxFileWriter::Check(int error) const {
  if (error != LXW_NO_ERROR) {
    throw ExportError("cannot write " + path_ + ": " + lxw_strerror(static_cast<lxw_error>(error)));
  }
}

void XlsxFileWriter::TooManyRecords() const {
  throw ExportError("cannot write " + path_ + ": a sheet holds at most " +
                    std::to_string(kRecordsPerXlsxSheet) + " records");
}

}  // namespace qorvane::records
