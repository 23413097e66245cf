/*
 * Decodes one UTF-8 code point at a position, checking the lead byte range, each continuation
 * byte, overlong forms, the upper limit and surrogates, and encodes a code point back as one to
 * four bytes.
 */
#include "base/Utf8.h"

namespace qorvane::text {

DecodedChar DecodeUtf8At(std::string_view text, std::size_t pos) {
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byteAt(pos);
  // ASCII is its own code point in one byte.
  if (lead < 0x80) {
    return {lead, 1, true};
  }
  std::size_t length = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  // Leads 0xC0 and 0xC1 are excluded because they could only start overlong two-byte forms; leads
  // above 0xF4 would exceed 0x10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1FU;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0FU;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07U;
    minimum = 0x10000;
  } else {
    return {kReplacementChar, 1, false};
  }
  for (std::size_t i = 1; i < length; ++i) {
    // Only the bytes before the bad one are consumed, so that byte is decoded on its own next:
    // "\xE2A" gives an invalid length 1, then 'A'.
    if (pos + i >= text.size() || (byteAt(pos + i) & 0xC0U) != 0x80U) {
      return {kReplacementChar, i, false};
    }
    code = (code << 6U) | (byteAt(pos + i) & 0x3FU);
  }
  // Example: E2 82 AC builds 0x2, then 0x82, then 0x20AC, which is at least 0x800 and valid;
  // overlong, out-of-range and surrogate values consume their full length but are invalid.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return {kReplacementChar, length, false};
  }
  return {code, length, true};
}

// The byte count is chosen by the code's range: 0x20AC is below 0x10000, so it is written as E2 82
// AC.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0U | (code >> 6U)));
    out.push_back(static_cast<char>(0x80U | (code & 0x3FU)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0U | (code >> 12U)));
    out.push_back(static_cast<char>(0x80U | ((code >> 6U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | (code & 0x3FU)));
  } else {
    out.push_back(static_cast<char>(0xF0U | (code >> 18U)));
    out.push_back(static_cast<char>(0x80U | ((code >> 12U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | ((code >> 6U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | (code & 0x3FU)));
  }
}

}  // namespace qorvane::text
