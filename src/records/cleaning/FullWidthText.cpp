#include "records/cleaning/FullWidthText.h"

#include "base/Utf8.h"

namespace qorvane::records {

namespace {

// The ASCII character a full-width form or a CJK blank, full stop or dash stands for; none: 0.
char AsciiOf(char32_t code) {
  if (code >= 0xFF01 && code <= 0xFF5E) {
    return static_cast<char>(code - 0xFEE0);
  }
  switch (code) {
    case 0x3000:
      return ' ';
    case 0x3002:
      return '.';
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
      return '-';
    default:
      return 0;
  }
}

}  // namespace

std::string FoldFullWidth(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const text::DecodedChar c = text::DecodeUtf8At(text, at);
    const char ascii = c.valid && c.code >= 0x80 ? AsciiOf(c.code) : 0;
    if (ascii != 0) {
      folded += ascii;
    } else {
      folded.append(text.substr(at, c.length));
    }
    at += c.length;
  }
  return folded;
}

}  // namespace qorvane::records
