/*
 * Fixes the behaviour of the CP936 text helpers: conversion each way, the byte length a UTF-8 text
 * would take, cutting to a byte limit from the front or the back without splitting a character, a
 * UTF-16 form limited by CP936 bytes, and UTF-8 checking and repair. The cases cover characters
 * CP936 cannot hold, invalid input bytes and the largest growth a decode can produce.
 */
#include <gtest/gtest.h>

#include "base/Cp936.h"

namespace qorvane::text {
namespace {

TEST(Cp936, ConvertsBothWaysWithTwoBytesPerChineseCharacter) {
  const std::string utf8 = "上海ABC公司";
  const std::string bytes = Utf8ToCp936(utf8);
  EXPECT_EQ(bytes,
            "\xC9\xCF\xBA\xA3"
            "ABC"
            "\xB9\xAB\xCB\xBE");
  EXPECT_EQ(Cp936ToUtf8(bytes), utf8);
  // The length is counted in CP936 bytes: four Chinese characters at two bytes each plus three
  // ASCII letters gives 11.
  EXPECT_EQ(Cp936Length(utf8), 11U);
}

TEST(Cp936, UnmappableCharactersBecomeQuestionMarksOnlyInCp936) {
  const std::string utf8 = "a😀b\xE0\xA4\x85";  // emoji and a Devanagari letter
  EXPECT_EQ(Utf8ToCp936(utf8), "a?b?");
  // Each unmappable character counts as its one-byte question mark, so "a?b?" is 4 bytes.
  EXPECT_EQ(Cp936Length(utf8), 4U);
  // A byte that is not valid UTF-8 also becomes a single question mark.
  EXPECT_EQ(Utf8ToCp936("x\xFFy"), "x?y");
}

TEST(Cp936, InvalidBytesBecomeReplacementCharacters) {
  // A lone lead byte, an invalid pair whose trail is ASCII, and 0xFF.
  EXPECT_EQ(Cp936ToUtf8("a\xC9"), "a\xEF\xBF\xBD");
  EXPECT_EQ(Cp936ToUtf8("\x81\x30z"),
            "\xEF\xBF\xBD"
            "0z");
  EXPECT_EQ(Cp936ToUtf8("\xFF"), "\xEF\xBF\xBD");
  // A lone 0x80 decodes to the euro sign: one input byte, three output bytes.
  EXPECT_EQ(Cp936ToUtf8("\x80"), "€");
}

TEST(Cp936, TextsThatGrowTheMostDecodeWhole) {
  // One byte becoming three output bytes is the most a text can grow.
  std::string euros;
  std::string replacements;
  for (int i = 0; i < 1000; ++i) {
    euros += "€";
    replacements += "\xEF\xBF\xBD";
  }
  EXPECT_EQ(Cp936ToUtf8(std::string(1000, '\x80')), euros);
  EXPECT_EQ(Cp936ToUtf8(std::string(1000, '\xFF')), replacements);
  // The 999 leading bytes decode to 999 euro signs, which is euros minus its first three bytes,
  // and the trailing lone lead byte becomes one replacement character.
  EXPECT_EQ(Cp936ToUtf8(std::string(999, '\x80') + "\xC9"), euros.substr(3) + "\xEF\xBF\xBD");
}

TEST(Cp936, CutNeverSplitsACharacter) {
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::string expected;
  };
  // With a limit of 5, the third Chinese character would need bytes 5 and 6, so only two
  // characters fit; the emoji counts as its one-byte "?", so "a😀" fits in 2.
  const Case cases[] = {
      {"公司名称", 4, "公司"}, {"公司名称", 5, "公司"}, {"a公司", 2, "a"}, {"a公司", 3, "a公"},
      {"abc", 10, "abc"},      {"公司", 0, ""},         {"a😀b", 2, "a😀"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CutToCp936Bytes(c.text, c.maxBytes), c.expected) << c.text << " " << c.maxBytes;
  }
}

TEST(Cp936, EndNeverSplitsACharacter) {
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::string expected;
  };
  // The same byte counting taken from the end: "公司a" with 3 bytes keeps the last character and one
  // Chinese character (1 + 2).
  const Case cases[] = {
      {"公司名称", 4, "名称"}, {"公司名称", 5, "名称"}, {"公司a", 2, "a"}, {"公司a", 3, "司a"},
      {"abc", 10, "abc"},      {"公司", 0, ""},         {"a😀b", 2, "😀b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LastCp936Bytes(c.text, c.maxBytes), c.expected) << c.text << " " << c.maxBytes;
  }
}

TEST(Cp936, Utf16FormHoldsWhatCp936HoldsCutOnItsByteCount) {
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::u16string expected;
  };
  // The limit counts CP936 bytes: "a公" is 1 + 2 = 3, and the next character would need 5; an
  // unmappable letter costs one byte as "?", so 2 bytes hold only "?t".
  const Case cases[] = {
      {"上海ABC", 10, u"上海ABC"},
      {"a😀喆\xFF"
       "b",
       10, u"a?喆?b"},                          // only what CP936 cannot hold becomes "?"
      {"a公司", 4, u"a公"},                     // a character never straddles the limit
      {"\xE0\xA4\x85t\xE0\xA4\x85", 2, u"?t"},  // a Devanagari letter counts as its "?"
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp936TextAsUtf16(c.text, c.maxBytes), c.expected) << c.text << " " << c.maxBytes;
  }
}

TEST(Utf8, SanitizeReplacesOnlyInvalidSequences) {
  EXPECT_EQ(SanitizeUtf8("ok 公司"), "ok 公司");
  // A three-byte sequence cut short after its second byte is replaced once, and the "z" after it
  // survives.
  EXPECT_EQ(SanitizeUtf8("a\xE5\x85z"), "a\xEF\xBF\xBDz");
  // 0xC0 never starts a valid sequence, so each of the two bytes is replaced on its own.
  EXPECT_EQ(SanitizeUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_TRUE(IsValidUtf8("公司"));
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
}

}  // namespace
}  // namespace qorvane::text
