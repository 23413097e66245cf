#pragma once

// Little-endian numbers appended to a byte string, as the binary spreadsheet format and its
// container write them.

#include <cstdint>
#include <string>

namespace qorvane::records {

inline void Put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

inline void Put32(std::string& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace qorvane::records
