#pragma once

// A small UTF-8 decoder shared by the text helpers: one code point at a time, with invalid
// sequences reported so callers can replace them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qorvane::text {

inline constexpr char32_t kReplacementChar = 0xFFFD;

struct DecodedChar {
  char32_t code = 0;
  std::size_t length = 0;  // bytes consumed; at least 1
  bool valid = false;
};

// Decodes the code point starting at pos (pos < text.size()).
DecodedChar DecodeUtf8At(std::string_view text, std::size_t pos);

void AppendUtf8(std::string& out, char32_t code);

}  // namespace qorvane::text
