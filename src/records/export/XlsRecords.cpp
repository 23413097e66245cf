#include "records/export/XlsRecords.h"

#include <algorithm>
#include <bit>

#include "records/export/LittleEndian.h"

namespace qorvane::records::xls {
namespace {

constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kFont = 0x0031;
constexpr std::uint16_t kFormat = 0x00E0;  // an XF record
constexpr std::uint16_t kStyle = 0x0293;
constexpr std::uint16_t kSheet = 0x0085;
constexpr std::uint16_t kDimensions = 0x0200;
constexpr std::uint16_t kWindow2 = 0x023E;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kBlank = 0x0201;
constexpr std::uint16_t kEof = 0x000A;

constexpr std::uint16_t kWorkbookGlobals = 0x0005;
constexpr std::uint16_t kWorksheet = 0x0010;
constexpr std::uint16_t kUtf16CodePage = 1200;
// A blank cell carries format 23, every other cell format 0.
constexpr std::uint16_t kBlankFormat = 0x0017;
// Formats 0 to 14 are styles, the rest cell formats; all of them the general format.
constexpr int kStyleFormats = 15;
constexpr int kFormats = kBlankFormat + 1;

void Put8(std::string& out, std::uint8_t value) {
  out += static_cast<char>(value);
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

bool FitsOneByte(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x100; });
}

// The option byte and the characters of a text: one byte each where every character fits in
// one, two bytes each otherwise.
void PutCharacters(std::string& out, std::u16string_view text) {
  if (FitsOneByte(text)) {
    Put8(out, 0);
    for (const char16_t c : text) {
      Put8(out, static_cast<std::uint8_t>(c));
    }
  } else {
    Put8(out, 1);
    for (const char16_t c : text) {
      Put16(out, c);
    }
  }
}

std::size_t CharactersLength(std::u16string_view text) {
  return 1 + text.size() * (FitsOneByte(text) ? 1 : 2);
}

void PutBof(std::string& out, std::uint16_t substream) {
  PutHeader(out, kBof, 16);
  Put16(out, 0x0600);  // the version of this record layout
  Put16(out, substream);
  Put16(out, 0x0DBB);  // build
  Put16(out, 0x07CC);  // year
  Put32(out, 0);       // file history
  Put32(out, 0x0006);  // lowest version that can read the file
}

void PutFont(std::string& out) {
  const std::u16string_view name = u"宋体";
  PutHeader(out, kFont, 14 + 1 + CharactersLength(name));
  Put16(out, 240);     // 12 points, in twentieths
  Put16(out, 0);       // plain
  Put16(out, 0x7FFF);  // the window text colour
  Put16(out, 400);     // normal weight
  Put16(out, 0);       // no super- or subscript
  Put8(out, 0);        // no underline
  Put8(out, 0);        // family
  Put8(out, 134);      // Chinese character set
  Put8(out, 0);
  Put8(out, static_cast<std::uint8_t>(name.size()));
  PutCharacters(out, name);
}

// The general format with the default font, bottom-aligned, no borders, no fill.
void PutFormat(std::string& out, bool style) {
  PutHeader(out, kFormat, 20);
  Put16(out, 0);                        // font
  Put16(out, 0);                        // number format: general
  Put16(out, style ? 0xFFF5 : 0x0001);  // locked; a style has no parent
  Put8(out, 0x20);                      // bottom-aligned
  Put8(out, 0);                         // no rotation
  Put8(out, 0);                         // no indent
  Put8(out, style ? 0xF4 : 0x00);       // which attributes the format sets itself
  Put32(out, 0);                        // borders
  Put32(out, 0);
  Put16(out, 0x20C0);  // pattern colours: the system's
}

}  // namespace

void AppendGlobals(std::string& out) {
  PutBof(out, kWorkbookGlobals);
  PutHeader(out, kCodePage, 2);
  Put16(out, kUtf16CodePage);
  PutHeader(out, kWindow1, 18);
  Put16(out, 0);       // left
  Put16(out, 0);       // top
  Put16(out, 0x3000);  // width
  Put16(out, 0x1E00);  // height
  Put16(out, 0x0038);  // scroll bars and sheet tabs shown
  Put16(out, 0);       // active sheet
  Put16(out, 0);       // first sheet tab shown
  Put16(out, 1);       // one sheet selected
  Put16(out, 600);     // width of the tab bar, in thousandths
  // Font 4 does not exist in this format; four fonts make font 0 unambiguous to every reader.
  for (int font = 0; font < 4; ++font) {
    PutFont(out);
  }
  for (int format = 0; format < kFormats; ++format) {
    PutFormat(out, format < kStyleFormats);
  }
  PutHeader(out, kStyle, 4);
  Put16(out, 0x8000);  // format 0 is the built-in style
  Put8(out, 0);        // "Normal"
  Put8(out, 0xFF);
  const std::u16string_view sheetName = u"Sheet1";
  PutHeader(out, kSheet, 6 + 1 + CharactersLength(sheetName));
  const std::size_t sheetPosition = out.size();
  Put32(out, 0);  // the sheet's position, set below
  Put8(out, 0);   // visible
  Put8(out, 0);   // a worksheet
  Put8(out, static_cast<std::uint8_t>(sheetName.size()));
  PutCharacters(out, sheetName);
  PutHeader(out, kEof, 0);
  std::string position;
  Put32(position, static_cast<std::uint32_t>(out.size()));
  out.replace(sheetPosition, position.size(), position);
}

void AppendSheetStart(std::string& out) {
  PutBof(out, kWorksheet);
  out += Dimensions(0, 0);
}

std::string Dimensions(std::uint32_t rowCount, std::uint16_t columnCount) {
  std::string record;
  PutHeader(record, kDimensions, 14);
  Put32(record, 0);
  Put32(record, rowCount);  // one past the last row
  Put16(record, 0);
  Put16(record, columnCount);
  Put16(record, 0);
  return record;
}

void AppendSheetEnd(std::string& out) {
  PutHeader(out, kWindow2, 18);
  Put16(out, 0x06B6);  // grid, headings, zeros, outline symbols shown; the sheet selected
  Put16(out, 0);       // first row shown
  Put16(out, 0);       // first column shown
  Put16(out, 0x0040);  // grid colour: the window's
  Put16(out, 0);
  Put16(out, 0);  // zoom of the page-break preview: default
  Put16(out, 0);  // zoom: default
  Put32(out, 0);
  PutHeader(out, kEof, 0);
}

void AppendLabel(std::string& out, std::uint16_t row, std::uint16_t column,
                 std::u16string_view text) {
  PutHeader(out, kLabel, 8 + CharactersLength(text));
  PutCell(out, row, column, 0);
  Put16(out, static_cast<std::uint16_t>(text.size()));
  PutCharacters(out, text);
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
