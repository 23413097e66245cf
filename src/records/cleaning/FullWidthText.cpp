#include "records/cleaning/FullWidthText.h"

#include "base/Utf8.h"

namespace qorvane::records {

std::string FoldFullWidth(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const text::DecodedChar c = text::DecodeUtf8At(text, at);
    if (!c.valid || c.code < 0x80) {
      folded.append(text.substr(at, c.length));
    } else if (c.code >= 0xFF01 && c.code <= 0xFF5E) {
      folded += static_cast<char>(c.code - 0xFEE0);
    } else if (c.code == 0x3000) {
      folded += ' ';
    } else if (c.code == 0x3002) {
      folded += '.';
    } else if (c.code == 0x2013 || c.code == 0x2014 || c.code == 0x2015 || c.code == 0x2212) {
      folded += '-';
    } else {
      folded.append(text.substr(at, c.length));
    }
    at += c.length;
  }
  return folded;
}

}  // namespace qorvane::records
