#pragma once

// The records of the binary spreadsheet format (the version every spreadsheet program reads
// with more than 16,384 rows), appended to a byte string. Numbers are little-endian; every
// record is its type, its body length and its body. A file is the workbook globals of one
// sheet, then the sheet: its start, the cell records, its end.

#include <cstdint>
#include <string>
#include <string_view>

namespace qorvane::records::xls {

// The workbook globals: texts in UTF-16, a Chinese default font, the 24 formats the cells use
// (cells carry format 0, blank cells format 23) and the one sheet, which starts where the
// globals end. out must be empty: the sheet's position is taken from its size.
void AppendGlobals(std::string& out);

// The sheet's BOF and its DIMENSIONS record for no cells yet; the writer puts the real
// extent in place at the end, kDimensionsOffset bytes after the sheet's start.
void AppendSheetStart(std::string& out);
inline constexpr std::size_t kDimensionsOffset = 20;
std::string Dimensions(std::uint32_t rowCount, std::uint16_t columnCount);
void AppendSheetEnd(std::string& out);

// text: at most 255 characters (the caller cuts it).
void AppendLabel(std::string& out, std::uint16_t row, std::uint16_t column,
                 std::u16string_view text);
void AppendNumber(std::string& out, std::uint16_t row, std::uint16_t column, double number);
// An integer in the signed 30-bit range an RK value holds (see FitsRk).
void AppendRk(std::string& out, std::uint16_t row, std::uint16_t column, std::int64_t number);
void AppendBlank(std::string& out, std::uint16_t row, std::uint16_t column);

bool FitsRk(std::int64_t number);

}  // namespace qorvane::records::xls
