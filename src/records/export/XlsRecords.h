#pragma once

// The records of the old binary worksheet format, appended to a byte string. Numbers are
// little-endian; every record is its type, its body length and its body.

#include <cstdint>
#include <string>
#include <string_view>

namespace qorvane::records::xls {

// The worksheet's BOF (version field 0, a worksheet), followed by a CODEPAGE record of 936:
// without it readers take the labels for Western text. The version stays 0: xlrd reads such
// a stream as an early worksheet, which honours CODEPAGE inside the sheet, and refuses a
// worksheet without workbook globals once the version says BIFF5; LibreOffice reads version
// 0 as BIFF5 and takes CODEPAGE from the sheet as well.
void AppendStart(std::string& out);
void AppendEnd(std::string& out);

// bytes: CP936 text of at most 255 bytes (the caller cuts it).
void AppendLabel(std::string& out, std::uint16_t row, std::uint16_t column, std::string_view bytes);
void AppendNumber(std::string& out, std::uint16_t row, std::uint16_t column, double number);
// An integer in the signed 30-bit range an RK value holds (see FitsRk).
void AppendRk(std::string& out, std::uint16_t row, std::uint16_t column, std::int64_t number);
void AppendBlank(std::string& out, std::uint16_t row, std::uint16_t column);

bool FitsRk(std::int64_t number);

}  // namespace qorvane::records::xls
