#include "engines/EngineFileText.h"

#include "base/Cp936.h"

namespace qorvane::engines {
namespace {

// At most one bad sequence in this many bytes still counts as text.
constexpr std::size_t kBytesPerTolerableInvalid = 100;

bool IsAscii(unsigned char byte) {
  return byte < 0x80;
}

// Bytes above ASCII that are not part of a well-formed two-byte CP936 character.
std::size_t CountInvalidCp936(std::string_view bytes) {
  std::size_t invalid = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (IsAscii(lead)) {
      continue;
    }
    if (lead == 0x80 || lead == 0xFF || i + 1 == bytes.size()) {
      ++invalid;
      continue;
    }
    const auto trail = static_cast<unsigned char>(bytes[i + 1]);
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) {
      ++invalid;
      continue;
    }
    ++i;
  }
  return invalid;
}

// Chinese text in CP936 keeps to the common GB2312 rows (both bytes 0xA1 to 0xFE); UTF-8
// text almost never pairs up that way, since its continuation bytes run from 0x80 to 0xBF.
bool IsPlausibleCp936(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (IsAscii(lead)) {
      continue;
    }
    if (lead < 0xA1 || lead == 0xFF || i + 1 == bytes.size()) {
      return false;
    }
    const auto trail = static_cast<unsigned char>(bytes[++i]);
    if (trail < 0xA1 || trail == 0xFF) {
      return false;
    }
  }
  return true;
}

bool HasNonAscii(std::string_view bytes) {
  for (const char c : bytes) {
    if (!IsAscii(static_cast<unsigned char>(c))) {
      return true;
    }
  }
  return false;
}

}  // namespace

EngineFileLines DecodeEngineFile(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) {
    return {{}, "the file holds NUL bytes: it is no engine file"};
  }
  const bool utf8 = HasNonAscii(bytes) && text::IsValidUtf8(bytes) && !IsPlausibleCp936(bytes);
  // A stray bad byte in a text file costs only its character; random data is full of them.
  if (!utf8 && CountInvalidCp936(bytes) * kBytesPerTolerableInvalid > bytes.size()) {
    return {{}, "the file is neither CP936 nor UTF-8 text"};
  }
  EngineFileLines file;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t lineFeed = bytes.find('\n', pos);
    const bool ended = lineFeed != std::string_view::npos;
    std::size_t end = ended ? lineFeed : bytes.size();
    if (ended && end > pos && bytes[end - 1] == '\r') {
      --end;
    }
    // Line ends are single bytes below 0x40, which CP936 never uses inside a character, so
    // cutting lines before decoding is safe; "^" can be a trail byte and is split later.
    const std::string_view line = bytes.substr(pos, end - pos);
    file.lines.push_back(utf8 ? std::string(line) : text::Cp936ToUtf8(line));
    pos = ended ? lineFeed + 1 : bytes.size();
  }
  return file;
}

}  // namespace qorvane::engines
