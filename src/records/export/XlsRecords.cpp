#include "records/export/XlsRecords.h"

#include <bit>

namespace qorvane::records::xls {
namespace {

constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kBlank = 0x0201;
constexpr std::uint16_t kEof = 0x000A;

constexpr std::uint16_t kWorksheet = 0x0010;
constexpr std::uint16_t kCp936 = 936;
// A blank cell carries format 23, every other cell format 0.
constexpr std::uint16_t kBlankFormat = 0x0017;

void Put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

void PutHeader(std::string& out, std::uint16_t type, std::size_t bodyLength) {
  Put16(out, type);
  Put16(out, static_cast<std::uint16_t>(bodyLength));
}

void PutCell(std::string& out, std::uint16_t row, std::uint16_t column, std::uint16_t format) {
  Put16(out, row);
  Put16(out, column);
  Put16(out, format);
}

}  // namespace

void AppendStart(std::string& out) {
  PutHeader(out, kBof, 8);
  Put16(out, 0);
  Put16(out, kWorksheet);
  Put16(out, 0);
  Put16(out, 0);
  PutHeader(out, kCodePage, 2);
  Put16(out, kCp936);
}

void AppendEnd(std::string& out) {
  PutHeader(out, kEof, 0);
}

void AppendLabel(std::string& out, std::uint16_t row, std::uint16_t column,
                 std::string_view bytes) {
  PutHeader(out, kLabel, 8 + bytes.size());
  PutCell(out, row, column, 0);
  Put16(out, static_cast<std::uint16_t>(bytes.size()));
  out += bytes;
}

void AppendNumber(std::string& out, std::uint16_t row, std::uint16_t column, double number) {
  PutHeader(out, kNumber, 14);
  PutCell(out, row, column, 0);
  const auto bits = std::bit_cast<std::uint64_t>(number);
  Put32(out, static_cast<std::uint32_t>(bits & 0xFFFFFFFF));
  Put32(out, static_cast<std::uint32_t>(bits >> 32));
}

void AppendRk(std::string& out, std::uint16_t row, std::uint16_t column, std::int64_t number) {
  PutHeader(out, kRk, 10);
  PutCell(out, row, column, 0);
  // Bit 1: an integer, not a float; bit 0 clear: not divided by 100.
  Put32(out, (static_cast<std::uint32_t>(number) << 2) | 2);
}

void AppendBlank(std::string& out, std::uint16_t row, std::uint16_t column) {
  PutHeader(out, kBlank, 6);
  PutCell(out, row, column, kBlankFormat);
}

bool FitsRk(std::int64_t number) {
  constexpr std::int64_t kLimit = std::int64_t{1} << 29;
  return number >= -kLimit && number < kLimit;
}

}  // namespace qorvane::records::xls
