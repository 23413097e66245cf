/*
 * DES on 64-bit blocks. The constructor expands the key once into sixteen round keys of eight
 * 6-bit groups. Encipher and Decipher both call Crypt, which differs only in the order it takes
 * those keys. Crypt applies the initial permutation, sixteen Feistel rounds and the inverse
 * permutation. The standard's tables are turned into faster lookups at compile time: the two block
 * permutations become per-byte OR tables, and each S-box is merged with the round permutation into
 * one 64-entry table. The object holds only the round keys, and Crypt is const, so a built Des can
 * encipher and decipher any number of blocks.
 */
#include "store/Des.h"

#include <bit>
#include <cstddef>

namespace qorvane::store {
namespace {

// The tables below are written as the standard prints them: bit positions count from 1 at
// the most significant bit. Everything the rounds use is derived from them at compile time.

constexpr std::array<std::uint8_t, 64> kInitialPermutation = {
    58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,  62, 54, 46, 38, 30, 22,
    14, 6,  64, 56, 48, 40, 32, 24, 16, 8,  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
    27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7,
};

// The rounds never apply this bit by bit; it is used only inside MakeSpTables, where it is merged
// into every S-box lookup.
constexpr std::array<std::uint8_t, 32> kRoundPermutation = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25,
};

// No entry is a multiple of 8, so the lowest bit of each key byte never reaches a round key; this
// is how the constructor ignores the parity bits.
constexpr std::array<std::uint8_t, 56> kKeyChoice1 = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
    35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
    46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4,
};

// The first 24 entries all fall in 1..28 and the last 24 in 29..56, so each half of a round key is
// drawn from one of the two 28-bit halves C and D.
constexpr std::array<std::uint8_t, 48> kKeyChoice2 = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,
};

// The shifts add up to 28, so after the sixteenth round both 28-bit halves are back where PC-1
// left them.
constexpr std::array<int, 16> kKeyShifts = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// Each S-box as four rows of sixteen entries.
constexpr std::array<std::array<std::uint8_t, 64>, 8> kSBoxes = {{
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4, 9,  7,  2, 13, 12, 0,  5,  10, 3,  13, 4,  7, 15, 2,
     8,  14, 12, 0,  1,  10, 6,  9, 11, 5,  0, 14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,
     9,  3,  2,  15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0,  8,  13, 3, 12, 9,  7, 5,  10, 6,  1,  13, 0,  11, 7,  4, 9,
     1, 10, 14, 3,  5,  12, 2,  15, 8, 6,  1,  4, 11, 13, 12, 3,  7,  14, 10, 15, 6, 8,
     0, 5,  9,  2,  6,  11, 13, 8,  1, 4,  10, 7, 9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2, 8,  4, 6, 15, 11, 1,  10, 9,  3, 14, 5,  0,  12, 7,  1,  15, 13, 8, 10, 3,
     7,  4, 12, 5, 6, 11, 0,  14, 9,  2,  7, 11, 4,  1,  9,  12, 14, 2,  0,  6, 10, 13,
     15, 3, 5,  8, 2, 1,  14, 7,  4,  10, 8, 13, 15, 12, 9,  0,  3,  5,  6,  11},
}};

// Output bit i (counted from the top) is input bit table[i] of an inputBits-wide value.
template <std::size_t N>
constexpr std::uint64_t Permute(std::uint64_t input, int inputBits,
                                const std::array<std::uint8_t, N>& table) {
  // The result is N bits wide and sits in the low bits; the first table entry ends up as its most
  // significant bit.
  std::uint64_t output = 0;
  for (const std::uint8_t position : table) {
    // Position p of an inputBits-wide value lies at shift inputBits - p. For example, with 64
    // bits, entry 58 reads bit 6 from the bottom.
    output = (output << 1) | ((input >> (inputBits - position)) & 1U);
  }
  return output;
}

// Requires each of 1..64 exactly once. If output bit i+1 came from input bit p, the inverse sends
// p back to i+1; for example, table[0] = 58 gives inverse[57] = 1.
constexpr std::array<std::uint8_t, 64> Inverse(const std::array<std::uint8_t, 64>& table) {
  std::array<std::uint8_t, 64> inverse{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    inverse[table[i] - 1U] = static_cast<std::uint8_t>(i + 1);
  }
  return inverse;
}

// A 64-bit permutation split by input byte: the permuted value is the OR of one lookup
// per byte.
using ByteTables = std::array<std::array<std::uint64_t, 256>, 8>;

// A permutation moves every bit on its own, so permuting a block equals ORing the permutations of
// its eight bytes, each taken with the others zeroed. tables[b][v] is the permutation of byte
// value v placed at byte b, where b = 0 is the top byte.
constexpr ByteTables MakeByteTables(const std::array<std::uint8_t, 64>& table) {
  ByteTables tables{};
  for (std::size_t byte = 0; byte < 8; ++byte) {
    for (std::uint64_t value = 0; value < 256; ++value) {
      // The shift 56 - 8*byte puts byte 0 in the top eight bits and byte 7 in the bottom eight,
      // matching the shifts in ApplyByteTables.
      tables[byte][value] = Permute(value << (56 - 8 * byte), 64, table);
    }
  }
  return tables;
}

constexpr ByteTables kInitialTables = MakeByteTables(kInitialPermutation);
// The final permutation is the inverse of the initial one, so both come from the same printed
// table.
constexpr ByteTables kFinalTables = MakeByteTables(Inverse(kInitialPermutation));

// Eight lookups instead of 64 single-bit steps. The byte order matches MakeByteTables, so the
// result equals Permute(block, 64, table).
std::uint64_t ApplyByteTables(const ByteTables& tables, std::uint64_t block) {
  std::uint64_t output = 0;
  for (std::size_t byte = 0; byte < 8; ++byte) {
    output |= tables[byte][(block >> (56 - 8 * byte)) & 0xFFU];
  }
  return output;
}

// S-box i and the round permutation in one lookup, indexed by the 6-bit group as it
// enters the S-box.
using SpTables = std::array<std::array<std::uint32_t, 64>, 8>;

constexpr SpTables MakeSpTables() {
  SpTables tables{};
  for (std::size_t box = 0; box < 8; ++box) {
    for (unsigned group = 0; group < 64; ++group) {
      // The row comes from the group's outer bits (bit 5 moved to bit 1, bit 0 kept), and the
      // column from the middle four. For example, group 35 = 100011b gives row 3, column 1 and
      // entry 49.
      const unsigned row = ((group >> 4) & 2U) | (group & 1U);
      const unsigned column = (group >> 1) & 0xFU;
      // The shift 28 - 4*box puts box 0's four output bits at the top of the 32-bit half and box
      // 7's at the bottom, so each box feeds its own nibble to the round permutation.
      const std::uint64_t substituted = std::uint64_t{kSBoxes[box][row * 16 + column]}
                                        << (28 - 4 * box);
      // The permutation acts on each bit independently, so ORing the eight boxes' permuted
      // outputs, as Crypt does, equals permuting their joined 32-bit output.
      tables[box][group] = static_cast<std::uint32_t>(Permute(substituted, 32, kRoundPermutation));
    }
  }
  return tables;
}

constexpr SpTables kSpTables = MakeSpTables();

}  // namespace

Des::Des(std::uint64_t key) {
  constexpr std::uint32_t kHalfMask = 0x0FFFFFFF;
  const std::uint64_t chosen = Permute(key, 64, kKeyChoice1);
  // PC-1 yields a 56-bit value: C is its top 28 bits and D its bottom 28.
  std::uint32_t c = static_cast<std::uint32_t>(chosen >> 28) & kHalfMask;
  std::uint32_t d = static_cast<std::uint32_t>(chosen) & kHalfMask;
  for (std::size_t round = 0; round < roundKeys_.size(); ++round) {
    const int shift = kKeyShifts[round];
    // A 28-bit left rotation. Bits shifted past bit 27 are dropped by the mask and re-enter at the
    // bottom through the right shift; for example, shift 2 combines c << 2 with c >> 26.
    c = ((c << shift) | (c >> (28 - shift))) & kHalfMask;
    d = ((d << shift) | (d >> (28 - shift))) & kHalfMask;
    // C and D are joined again as one 56-bit value, C on top, because PC-2 counts its positions
    // across both halves.
    const std::uint64_t roundKey = Permute((std::uint64_t{c} << 28) | d, 56, kKeyChoice2);
    for (std::size_t group = 0; group < 8; ++group) {
      // Group 0 is the top six of the 48 bits (shift 42) and group 7 the bottom six (shift 0),
      // which is the S-box order RoundKey promises.
      roundKeys_[round][group] = static_cast<std::uint8_t>((roundKey >> (42 - 6 * group)) & 0x3FU);
    }
  }
}

std::uint64_t Des::Encipher(std::uint64_t block) const {
  return Crypt(block, false);
}

std::uint64_t Des::Decipher(std::uint64_t block) const {
  return Crypt(block, true);
}

// Deciphering runs the same rounds with the round keys taken last to first. This works only
// because the final swap below undoes the exchange of the last round.
std::uint64_t Des::Crypt(std::uint64_t block, bool decipher) const {
  const std::uint64_t permuted = ApplyByteTables(kInitialTables, block);
  // The top 32 bits of the permuted block are the left half.
  std::uint32_t left = static_cast<std::uint32_t>(permuted >> 32);
  std::uint32_t right = static_cast<std::uint32_t>(permuted);
  for (std::size_t round = 0; round < roundKeys_.size(); ++round) {
    const RoundKey& key = roundKeys_[decipher ? roundKeys_.size() - 1 - round : round];
    std::uint32_t mixed = 0;
    for (std::size_t group = 0; group < 8; ++group) {
      // The expansion gives S-box i the six input bits 4i .. 4i+5 (counted from 1 at the
      // top, wrapping round), i.e. the top six bits after rotating left by 4i - 1.
      const unsigned expanded = (std::rotl(right, static_cast<int>(4 * group) - 1) >> 26) & 0x3FU;
      // XOR with the round key's 6-bit group gives the S-box input. The lookup returns that box's
      // output already placed by the round permutation, and the eight results occupy disjoint
      // bits, so OR joins them.
      mixed |= kSpTables[group][expanded ^ key[group]];
    }
    // Feistel step: the new right half is the old left half XOR f(right), and the old right half
    // becomes the left.
    const std::uint32_t next = left ^ mixed;
    left = right;
    right = next;
  }
  // The halves go out right-then-left, undoing the last round's exchange before the inverse
  // permutation.
  return ApplyByteTables(kFinalTables, (std::uint64_t{right} << 32) | left);
}

}  // namespace qorvane::store
