/*
 * Turns UTF-8 text into CP936 bytes and then into big-endian 64-bit blocks. Des enciphers each
 * block, and the result is written as 16 upper-case hex digits per block. Deciphering reverses
 * these steps, drops trailing zero bytes and converts back to UTF-8. The field functions first
 * test whether a text has the shape of cipher text.
 */
#include "store/Cipher.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/Cp936.h"
#include "store/Des.h"

namespace qorvane::store {
namespace {

constexpr std::size_t kBlockBytes = 8;
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Up to 8 bytes from start as a big-endian block, zero-padded.
std::uint64_t LoadBlock(std::string_view bytes, std::size_t start) {
  std::uint64_t block = 0;
  for (std::size_t i = 0; i < kBlockBytes; ++i) {
    const std::size_t at = start + i;
    // Bytes past the end read as 0: for "AB" the block is 0x4142000000000000.
    block = (block << 8) | (at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0U);
  }
  return block;
}

Des MakeDes(std::string_view keyText) {
  // Only the first 8 CP936 bytes of the key text count; the rest is ignored.
  return Des(LoadBlock(text::Utf8ToCp936(keyText), 0));
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

std::string HexToBytes(std::string_view hexText) {
  std::string bytes;
  bytes.reserve(hexText.size() / 2);
  // i + 1 < size drops an odd last character.
  for (std::size_t i = 0; i + 1 < hexText.size(); i += 2) {
    unsigned value = 0;
    for (const char c : hexText.substr(i, 2)) {
      const int digit = HexDigitValue(c);
      // A character that is not a hex digit adds nothing, so the pair "G1" gives byte 1.
      if (digit >= 0) {
        value = value * 16 + static_cast<unsigned>(digit);
      }
    }
    bytes.push_back(static_cast<char>(value));
  }
  return bytes;
}

bool IsCipherText(std::string_view text) {
  // The length must be whole 16-digit blocks. The empty text passes, since 0 % 16 == 0 and all_of
  // holds on an empty range.
  return text.size() % (2 * kBlockBytes) == 0 &&
         std::ranges::all_of(text, [](char c) { return HexDigitValue(c) >= 0; });
}

}  // namespace

std::string EncipherHex(std::string_view plainText, std::string_view keyText) {
  const std::string bytes = text::Utf8ToCp936(plainText);
  // DecipherHex strips trailing zero bytes, so a final 0 would be lost on the way back.
  if (!bytes.empty() && bytes.back() == '\0') {
    throw CipherError("Error: the last char is NULL char.");
  }
  const Des des = MakeDes(keyText);
  std::string hex;
  // Rounds up to whole blocks, then two digits per byte: 10 bytes give 2 blocks, which is 32
  // digits.
  hex.reserve((bytes.size() + kBlockBytes - 1) / kBlockBytes * kBlockBytes * 2);
  for (std::size_t start = 0; start < bytes.size(); start += kBlockBytes) {
    const std::uint64_t block = des.Encipher(LoadBlock(bytes, start));
    // Shifts 60, 56, …, 0 give the 16 nibbles, most significant first.
    for (int shift = 60; shift >= 0; shift -= 4) {
      hex.push_back(kHexDigits[(block >> shift) & 0xFU]);
    }
  }
  return hex;
}

std::string DecipherHex(std::string_view hexText, std::string_view keyText) {
  const std::string cipherBytes = HexToBytes(hexText);
  const Des des = MakeDes(keyText);
  std::string plainBytes;
  plainBytes.reserve(cipherBytes.size());
  // A final block shorter than 8 bytes is skipped.
  for (std::size_t start = 0; start + kBlockBytes <= cipherBytes.size(); start += kBlockBytes) {
    const std::uint64_t block = des.Decipher(LoadBlock(cipherBytes, start));
    for (int shift = 56; shift >= 0; shift -= 8) {
      plainBytes.push_back(static_cast<char>((block >> shift) & 0xFFU));
    }
  }
  const std::size_t end = plainBytes.find_last_not_of('\0');
  // All-zero output (npos) becomes the empty text.
  plainBytes.resize(end == std::string::npos ? 0 : end + 1);
  return text::Cp936ToUtf8(plainBytes);
}

std::string EncipherField(std::string_view text, std::string_view engineFieldKey) {
  return EncipherHex(text, engineFieldKey);
}

std::string DecipherField(std::string_view text, std::string_view engineFieldKey) {
  if (!IsCipherText(text)) {
    return std::string(text);
  }
  return DecipherHex(text, engineFieldKey);
}

bool DeciphersAsField(std::string_view text, std::string_view engineFieldKey) {
  if (!IsCipherText(text)) {
    return false;
  }
  const std::string plain = DecipherHex(text, engineFieldKey);
  const auto control = [](unsigned char c) {
    return c < 0x20 && c != '\t' && c != '\r' && c != '\n';
  };
  // A plain text that contains this three-byte sequence, or any byte below 0x20 other than tab, CR
  // and LF, is not taken as a field.
  return plain.find("\xEF\xBF\xBD") == std::string::npos && std::ranges::none_of(plain, control);
}

std::string DecipherBuiltIn(std::string_view hexText, std::string_view keyText) {
  return DecipherHex(hexText, keyText);
}

}  // namespace qorvane::store
