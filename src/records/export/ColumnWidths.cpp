#include "records/export/ColumnWidths.h"

#include <algorithm>
#include <cstdint>

namespace qorvane::records {
namespace {

// East Asian wide and full-width characters, and the emoji blocks terminals draw wide.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
         (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

std::size_t DisplayWidth(std::string_view utf8) {
  std::size_t width = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<std::uint8_t>(utf8[i + k]) & 0x3F);
    }
    if (c >= 0x20) {
      width += IsWide(c) ? 2 : 1;
    }
    i += length;
  }
  return width;
}

void ColumnWidths::Add(std::size_t column, std::string_view utf8) {
  // No character is wider than its bytes are many, and past the limit nothing shows.
  if (utf8.size() <= widest_[column] || Width(column) >= kMaxWidth) {
    return;
  }
  // Only the longest line of a text shows in the cell's width.
  std::size_t start = 0;
  while (start <= utf8.size()) {
    const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
    widest_[column] = std::max(widest_[column], DisplayWidth(utf8.substr(start, end - start)));
    start = end + 1;
  }
}

double ColumnWidths::Width(std::size_t column) const {
  return std::min(kMaxWidth, static_cast<double>(widest_[column]) + 2);
}

}  // namespace qorvane::records
