#pragma once

// The DES block cipher (FIPS 46-3) on single 64-bit blocks. Blocks and keys are held
// big-endian in a 64-bit integer: the first byte in the top 8 bits, as the published test
// vectors write them.

#include <array>
#include <cstdint>

namespace qorvane::store {

class Des {
 public:
  // The 8 key bytes; the parity bit of each byte is ignored.
  explicit Des(std::uint64_t key);

  std::uint64_t Encipher(std::uint64_t block) const;
  std::uint64_t Decipher(std::uint64_t block) const;

 private:
  // One round key as its eight 6-bit groups, the first S-box's group first.
  using RoundKey = std::array<std::uint8_t, 8>;

  std::uint64_t Crypt(std::uint64_t block, bool decipher) const;

  std::array<RoundKey, 16> roundKeys_{};
};

}  // namespace qorvane::store
