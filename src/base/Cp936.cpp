/*
 * Converts between UTF-8 and CP936 using lookup tables built once, on first use, from iconv. There
 * is one table from each BMP code point to its CP936 bytes, one for single bytes from 0x80 up, and
 * one for every lead/trail byte pair. The public functions walk UTF-8 with DecodeUtf8At and
 * consult these tables, while ASCII bytes pass through unchanged in both directions. Lengths and
 * cuts count an invalid or unmappable character as the one "?" that Utf8ToCp936 writes for it, so
 * they agree with its output. SanitizeUtf8 and IsValidUtf8 check UTF-8 alone and use no tables.
 */
#include "base/Cp936.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "base/Utf8.h"

namespace qorvane::text {
namespace {

// UTF-8 form of a decoded character, kept ready so decoding a page only copies bytes:
// 0 bytes when the byte or pair is not a CP936 character.
struct Decoded {
  std::uint8_t length = 0;
  std::array<char, 3> bytes{};
};

// DecodePair returns this by reference for pairs out of range, so it must be an object with static
// lifetime and not a temporary.
constexpr Decoded kNotDecoded{};

// Both directions are table-driven: the tables are filled once from iconv's CP936 mapping,
// so conversions on the search threads need no iconv handle and no lock.
class Cp936Tables {
 public:
  // A function-local static is constructed once even when several threads call first, and
  // afterwards it is only read; if construction throws because iconv cannot open, the next call
  // tries again.
  static const Cp936Tables& Instance() {
    static const Cp936Tables tables;
    return tables;
  }

  // CP936 form of a BMP code point: 0 bytes when unmappable.
  struct Encoded {
    std::uint8_t length = 0;
    std::array<char, 2> bytes{};
  };

  // code must be below 0x10000, since the table has exactly that many entries; every caller checks
  // this before calling.
  const Encoded& Encode(char32_t code) const { return encode_[code]; }

  const Decoded& DecodePair(unsigned char lead, unsigned char trail) const {
    // Pairs outside the lead and trail ranges are never looked up, so the pair table holds only
    // 126 lead rows of 191 trail columns.
    if (lead < kLeadFirst || lead > kLeadLast || trail < kTrailFirst || trail > kTrailLast) {
      return kNotDecoded;
    }
    return decodePairs_[PairIndex(lead, trail)];
  }

  const Decoded& DecodeSingle(unsigned char byte) const { return decodeSingles_[byte]; }

 private:
  static constexpr unsigned kLeadFirst = 0x81;
  static constexpr unsigned kLeadLast = 0xFE;
  static constexpr unsigned kTrailFirst = 0x40;
  static constexpr unsigned kTrailLast = 0xFE;
  static constexpr std::size_t kTrailCount = kTrailLast - kTrailFirst + 1;

  static std::size_t PairIndex(unsigned lead, unsigned trail) {
    // For example, lead 0x82 and trail 0x41 give 1 * 191 + 1 = 192.
    return (lead - kLeadFirst) * kTrailCount + (trail - kTrailFirst);
  }

  struct IconvHandle {
    explicit IconvHandle(const char* to, const char* from) : handle(iconv_open(to, from)) {
      // iconv_open reports failure as (iconv_t)-1.
      if (handle == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
        throw std::runtime_error("iconv cannot convert between CP936 and UTF-8");
      }
    }
    ~IconvHandle() { iconv_close(handle); }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    // Converts a whole input; false when any part of it fails.
    bool Convert(const char* input, std::size_t inputLength, char* output,
                 std::size_t& outputLength) const {
      // Calling iconv with null arguments resets the handle's shift state, so an earlier failed
      // conversion cannot affect this one.
      iconv(handle, nullptr, nullptr, nullptr, nullptr);
      char* in = const_cast<char*>(input);
      std::size_t inLeft = inputLength;
      char* out = output;
      std::size_t outLeft = outputLength;
      // Input left over counts as failure too, because then part of the character was not
      // converted.
      if (iconv(handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
          inLeft != 0) {
        return false;
      }
      // outputLength becomes the number of bytes written: 8 bytes of room with 6 left gives 2.
      outputLength -= outLeft;
      return true;
    }

    iconv_t handle;
  };

  Cp936Tables() : encode_(std::make_unique<Encoded[]>(0x10000)) {
    const IconvHandle toCp936("CP936", "UTF-8");
    const IconvHandle toUtf8("UTF-8", "CP936");
    for (char32_t code = 0; code < 0x10000; ++code) {
      // Surrogate code points have no UTF-8 form of their own, so their entries keep length 0 and
      // encode as "?".
      if (code >= 0xD800 && code <= 0xDFFF) {
        continue;
      }
      std::string utf8;
      AppendUtf8(utf8, code);
      std::array<char, 8> out{};
      std::size_t outLength = out.size();
      // Only one- or two-byte results are stored, to fit Encoded's two bytes; any other result
      // leaves the code point unmappable.
      if (toCp936.Convert(utf8.data(), utf8.size(), out.data(), outLength) && outLength >= 1 &&
          outLength <= 2) {
        encode_[code].length = static_cast<std::uint8_t>(outLength);
        // A one-byte result gets a zero second byte, which length 1 never lets anyone copy.
        encode_[code].bytes = {out[0], outLength == 2 ? out[1] : '\0'};
      }
    }
    // A character iconv decodes to one BMP code point, or nothing.
    const auto decodeBytes = [&](const char* bytes, std::size_t length) {
      Decoded decoded;
      std::array<char, 8> out{};
      std::size_t outLength = out.size();
      if (!toUtf8.Convert(bytes, length, out.data(), outLength)) {
        return decoded;
      }
      const DecodedChar code = DecodeUtf8At(std::string_view(out.data(), outLength), 0);
      // Rejects any result that is not exactly one code point, lies beyond the BMP, or is U+0000,
      // so every stored entry is one nonzero character of at most three UTF-8 bytes.
      if (!code.valid || code.length != outLength || code.code > 0xFFFF || code.code == 0) {
        return decoded;
      }
      decoded.length = static_cast<std::uint8_t>(outLength);
      std::copy_n(out.begin(), outLength, decoded.bytes.begin());
      return decoded;
    };
    // Entries below 0x80 stay zero; Cp936ToUtf8 copies those bytes itself and never looks them up.
    for (unsigned byte = 0x80; byte < 0x100; ++byte) {
      const char single = static_cast<char>(byte);
      decodeSingles_[byte] = decodeBytes(&single, 1);
    }
    // Sized to the last pair's index plus one, so every in-range pair has a slot.
    decodePairs_.resize(PairIndex(kLeadLast, kTrailLast) + 1);
    for (unsigned lead = kLeadFirst; lead <= kLeadLast; ++lead) {
      for (unsigned trail = kTrailFirst; trail <= kTrailLast; ++trail) {
        const std::array<char, 2> pair{static_cast<char>(lead), static_cast<char>(trail)};
        decodePairs_[PairIndex(lead, trail)] = decodeBytes(pair.data(), pair.size());
      }
    }
  }

  std::unique_ptr<Encoded[]> encode_;
  std::array<Decoded, 0x100> decodeSingles_{};  // bytes below 0x80 are copied, not looked up
  std::vector<Decoded> decodePairs_;
};

// Gives the bytes a decoded UTF-8 character takes once written as CP936, so the length functions
// match what Utf8ToCp936 produces.
std::size_t EncodedLength(const Cp936Tables& tables, const DecodedChar& decoded) {
  if (!decoded.valid || decoded.code > 0xFFFF) {
    return 1;  // written as "?"
  }
  const auto& encoded = tables.Encode(decoded.code);
  return encoded.length == 0 ? 1 : encoded.length;
}

// The end of the run of ASCII bytes starting at pos, eight bytes at a time where it can.
std::size_t AsciiRunEnd(std::string_view bytes, std::size_t pos) {
  // A set high bit anywhere in the eight bytes means a non-ASCII byte is inside the word; the byte
  // loop below then finds exactly where it is.
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  // Stops when fewer than eight bytes remain, so memcpy never reads past the view.
  while (pos + sizeof(std::uint64_t) <= bytes.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + pos, sizeof word);
    if ((word & kHighBits) != 0) {
      break;
    }
    pos += sizeof word;
  }
  while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80) {
    ++pos;
  }
  return pos;
}

}  // namespace

std::string Cp936ToUtf8(std::string_view bytes) {
  const auto& tables = Cp936Tables::Instance();
  constexpr Decoded kReplacement{3, {'\xEF', '\xBF', '\xBD'}};  // U+FFFD
  // No input byte becomes more than three output bytes, so the text is written into room made
  // once; a character's three prepared bytes are copied whole and the end moves by its length.
  std::string out(bytes.size() * 3, '\0');
  char* end = out.data();
  const auto put = [&end](const Decoded& decoded) {
    // Copies all three bytes even for a shorter character. Each input byte yields at most three
    // output bytes, so the copy stays inside the string, and later writes or the final resize drop
    // the spare bytes.
    std::memcpy(end, decoded.bytes.data(), decoded.bytes.size());
    end += decoded.length;
  };
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    if (lead < 0x80) {
      const std::size_t asciiEnd = AsciiRunEnd(bytes, pos);
      std::memcpy(end, bytes.data() + pos, asciiEnd - pos);
      end += asciiEnd - pos;
      pos = asciiEnd;
      continue;
    }
    // A lead byte at the very end has no trail byte, so it falls through to the single-byte
    // lookup.
    if (pos + 1 < bytes.size()) {
      const auto trail = static_cast<unsigned char>(bytes[pos + 1]);
      if (const auto& pair = tables.DecodePair(lead, trail); pair.length != 0) {
        put(pair);
        pos += 2;
        continue;
      }
    }
    // A byte that is a character by itself, a bad lead byte or an invalid pair; the latter
    // two replace the lead byte only, so an ASCII byte that follows it survives.
    const auto& single = tables.DecodeSingle(lead);
    put(single.length != 0 ? single : kReplacement);
    ++pos;
  }
  // Shrinks the string to what was actually written.
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

std::string Utf8ToCp936(std::string_view utf8) {
  const auto& tables = Cp936Tables::Instance();
  std::string out;
  // For valid UTF-8 the CP936 form is never longer than the input, so one reservation covers it.
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    if (byte < 0x80) {
      out.push_back(static_cast<char>(byte));
      ++pos;
      continue;
    }
    const DecodedChar decoded = DecodeUtf8At(utf8, pos);
    // Invalid input advances by the length DecodeUtf8At reports and writes one "?" for that step.
    pos += decoded.length;
    // Characters beyond the BMP cannot be in the table, so they become "?" like unmappable ones.
    if (!decoded.valid || decoded.code > 0xFFFF || tables.Encode(decoded.code).length == 0) {
      out.push_back('?');
      continue;
    }
    const auto& encoded = tables.Encode(decoded.code);
    out.append(encoded.bytes.data(), encoded.length);
  }
  return out;
}

std::size_t Cp936Length(std::string_view utf8) {
  const auto& tables = Cp936Tables::Instance();
  std::size_t length = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
      ++length;
      ++pos;
      continue;
    }
    const DecodedChar decoded = DecodeUtf8At(utf8, pos);
    pos += decoded.length;
    // A character that maps to two CP936 bytes adds 2 here although it takes three UTF-8 bytes.
    length += EncodedLength(tables, decoded);
  }
  return length;
}

std::string CutToCp936Bytes(std::string_view utf8, std::size_t maxBytes) {
  const auto& tables = Cp936Tables::Instance();
  std::size_t length = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t charBytes = 1;
    std::size_t charLength = 1;
    if (static_cast<unsigned char>(utf8[pos]) >= 0x80) {
      const DecodedChar decoded = DecodeUtf8At(utf8, pos);
      charBytes = decoded.length;
      charLength = EncodedLength(tables, decoded);
    }
    // Stops before the first character that would go over. With maxBytes 3 and "ab" followed by a
    // two-byte character, only "ab" is kept, because 2 + 2 > 3.
    if (length + charLength > maxBytes) {
      break;
    }
    length += charLength;
    pos += charBytes;
  }
  // pos only ever advances by whole characters, so the prefix never splits a UTF-8 sequence.
  return std::string(utf8.substr(0, pos));
}

std::string_view LastCp936Bytes(std::string_view utf8, std::size_t maxBytes) {
  std::size_t start = utf8.size();
  std::size_t taken = 0;
  while (start > 0) {
    std::size_t previous = start - 1;
    // Steps back over continuation bytes (10xxxxxx) to the start of the previous character; a run
    // of them at the very beginning stops at index 0.
    while (previous > 0 && (static_cast<unsigned char>(utf8[previous]) & 0xC0) == 0x80) {
      --previous;
    }
    // Measures each character on its own through Cp936Length, so the running total is the CP936
    // length of the end kept so far.
    taken += Cp936Length(utf8.substr(previous, start - previous));
    // The character that pushes the total past maxBytes is left out, and start stays just after
    // it; maxBytes 0 gives an empty view.
    if (taken > maxBytes) {
      break;
    }
    start = previous;
  }
  return utf8.substr(start);
}

std::u16string Cp936TextAsUtf16(std::string_view utf8, std::size_t maxBytes) {
  const auto& tables = Cp936Tables::Instance();
  std::u16string out;
  // Each kept character costs at least one CP936 byte and gives one UTF-16 unit, so at most
  // maxBytes units are needed.
  out.reserve(std::min(utf8.size(), maxBytes));
  std::size_t length = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    // An ASCII byte is its own UTF-16 unit and costs one byte.
    char16_t unit = byte;
    std::size_t charBytes = 1;
    std::size_t charLength = 1;
    if (byte >= 0x80) {
      const DecodedChar decoded = DecodeUtf8At(utf8, pos);
      charBytes = decoded.length;
      charLength = EncodedLength(tables, decoded);
      const bool held =
          decoded.valid && decoded.code <= 0xFFFF && tables.Encode(decoded.code).length != 0;
      // Only BMP characters that CP936 holds are kept, so each fits in one UTF-16 unit; the rest
      // become "?" and count one byte, as Utf8ToCp936 writes them.
      unit = held ? static_cast<char16_t>(decoded.code) : u'?';
    }
    if (length + charLength > maxBytes) {
      break;
    }
    length += charLength;
    pos += charBytes;
    out.push_back(unit);
  }
  return out;
}

std::string SanitizeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const DecodedChar decoded = DecodeUtf8At(bytes, pos);
    if (decoded.valid) {
      // Valid sequences are copied unchanged from the input, and each invalid step becomes one
      // U+FFFD.
      out.append(bytes.substr(pos, decoded.length));
    } else {
      AppendUtf8(out, kReplacementChar);
    }
    pos += decoded.length;
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const DecodedChar decoded = DecodeUtf8At(bytes, pos);
    // The first invalid sequence ends the scan; empty input counts as valid.
    if (!decoded.valid) {
      return false;
    }
    pos += decoded.length;
  }
  return true;
}

}  // namespace qorvane::text
