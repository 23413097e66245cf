/*
 * Three escapings of a text for addresses: form-encoding of its CP936 bytes, form-encoding of its
 * UTF-8 bytes, and a lighter escaping of CP936 bytes that keeps printable ASCII. All of them write
 * escapes through AppendEscaped.
 */
#include "harvest/address/FormEncoding.h"

#include "base/Cp936.h"

namespace qorvane::harvest {
namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  // Example: byte 0xC4 gives "%C4", with the high nibble 0xC and the low nibble 0x4.
  out += kHex[byte >> 4U];
  out += kHex[byte & 0x0FU];
}

bool KeptByFormEncoding(unsigned char byte) {
  if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
      (byte >= '0' && byte <= '9')) {
    return true;
  }
  switch (byte) {
    case '*':
    case '@':
    case '.':
    case '_':
    case '-':
    case '$':
    case '!':
    case '\'':
    case '(':
    case ')':
      return true;
    default:
      return false;
  }
}

std::string FormEncodeBytes(std::string_view bytes) {
  std::string out;
  // Each byte yields at most three output characters: "%" and two digits.
  out.reserve(bytes.size() * 3);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (KeptByFormEncoding(byte)) {
      out += c;
    } else if (byte == ' ') {
      out += '+';
    } else {
      AppendEscaped(out, byte);
    }
  }
  return out;
}

}  // namespace

std::string FormEncode(std::string_view text) {
  return FormEncodeBytes(text::Utf8ToCp936(text));
}

std::string Utf8FormEncode(std::string_view text) {
  return FormEncodeBytes(text);
}

std::string Cp936AddressText(std::string_view text) {
  std::string out;
  for (const char c : text::Utf8ToCp936(text)) {
    const auto byte = static_cast<unsigned char>(c);
    // Space, control bytes, DEL and every byte of a multi-byte CP936 character are escaped; for
    // example "a b" gives "a%20b".
    if (byte <= 0x20 || byte >= 0x7F) {
      AppendEscaped(out, byte);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace qorvane::harvest
