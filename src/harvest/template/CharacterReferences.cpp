#include "harvest/template/CharacterReferences.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "base/Utf8.h"
#include "harvest/template/NamedCharacterReferences.h"

namespace qorvane::harvest {
namespace {

constexpr char32_t kNoBreakSpace = 0xA0;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr std::string_view kNoBreakSpaceUtf8 = "\xC2\xA0";

// What HTML parsers make of the numbers 0x80-0x9F: the Windows-1252 characters; 0 where
// Windows-1252 has none and the number stands for itself.
constexpr std::array<char32_t, 32> kWindows1252{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsAlnum(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int DigitValue(char c) {
  if (IsDigit(c)) {
    return c - '0';
  }
  return (c | 0x20) - 'a' + 10;
}

char32_t CharacterOfNumber(char32_t number) {
  if (number == 0 || number > kLastCodePoint || (number >= 0xD800 && number <= 0xDFFF)) {
    return text::kReplacementChar;
  }
  if (number >= 0x80 && number <= 0x9F && kWindows1252[number - 0x80] != 0) {
    return kWindows1252[number - 0x80];
  }
  return number;
}

void AppendCharacter(std::string& out, char32_t code) {
  if (code == kNoBreakSpace) {
    out.push_back(' ');
  } else {
    text::AppendUtf8(out, code);
  }
}

// A numeric reference at text[at] ("&#..."): appends its character and returns the position
// after it, or returns at when no digit follows.
std::size_t DecodeNumber(std::string_view text, std::size_t at, std::string& out) {
  std::size_t pos = at + 2;
  const bool hex = pos < text.size() && (text[pos] == 'x' || text[pos] == 'X');
  pos += hex ? 1 : 0;
  const std::size_t digitsStart = pos;
  char32_t number = 0;
  while (pos < text.size() && (hex ? IsHexDigit(text[pos]) : IsDigit(text[pos]))) {
    // Past the last code point the number only has to stay too large.
    number =
        std::min<char32_t>(number * (hex ? 16 : 10) + DigitValue(text[pos]), kLastCodePoint + 1);
    ++pos;
  }
  if (pos == digitsStart) {
    return at;
  }
  AppendCharacter(out, CharacterOfNumber(number));
  return pos < text.size() && text[pos] == ';' ? pos + 1 : pos;
}

const NamedCharacterReference* FindName(std::string_view name) {
  const auto references = NamedCharacterReferences();
  const auto found = std::lower_bound(references.begin(), references.end(), name,
                                      [](const NamedCharacterReference& reference,
                                         std::string_view key) { return reference.name < key; });
  return found != references.end() && found->name == name ? &*found : nullptr;
}

// A named reference at text[at]: appends what it stands for and returns the position after
// it, or returns at when it is none.
std::size_t DecodeName(std::string_view text, std::size_t at, std::string& out) {
  std::size_t end = at + 1;
  while (end < text.size() && IsAlnum(text[end])) {
    ++end;
  }
  if (end == at + 1) {
    return at;
  }
  const NamedCharacterReference* reference = nullptr;
  std::size_t after = end;
  if (end < text.size() && text[end] == ';') {
    after = end + 1;
    reference = FindName(text.substr(at + 1, after - at - 1));
  }
  // The name ends at a character that is no letter or digit; a legacy name needs no ";"
  // unless an "=" follows, as in a query string.
  if (reference == nullptr && (end == text.size() || text[end] != '=')) {
    after = end;
    reference = FindName(text.substr(at + 1, end - at - 1));
  }
  if (reference == nullptr) {
    return at;
  }
  if (reference->text == kNoBreakSpaceUtf8) {
    out.push_back(' ');
  } else {
    out.append(reference->text);
  }
  return after;
}

}  // namespace

std::string DecodeCharacterReferences(std::string_view text) {
  std::size_t amp = text.find('&');
  if (amp == std::string_view::npos) {
    return std::string(text);
  }
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (; amp != std::string_view::npos; amp = text.find('&', pos)) {
    out.append(text.substr(pos, amp - pos));
    const bool numeric = amp + 1 < text.size() && text[amp + 1] == '#';
    const std::size_t after = numeric ? DecodeNumber(text, amp, out) : DecodeName(text, amp, out);
    if (after == amp) {
      out.push_back('&');
      pos = amp + 1;
    } else {
      pos = after;
    }
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace qorvane::harvest
