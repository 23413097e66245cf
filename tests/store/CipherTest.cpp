/*
 * Pins the store's cipher with fixed vectors and properties. EncipherHex takes the text as CP936
 * bytes, pads it with byte 0 to whole 8-byte blocks and writes upper-case hex. DecipherHex
 * reverses it, accepts either case of hex, and never throws. Only the first eight key bytes count.
 * The field variants share that cipher text, but pass through unchanged any text that is not whole
 * blocks of hex, and DeciphersAsField tells whether a text is field cipher text of the given key.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Strings.h"
#include "store/Cipher.h"

namespace qorvane::store {
namespace {

// Eight characters long, so the whole key is used and nothing is padded or dropped.
constexpr std::string_view kKey = "12345678";

TEST(Cipher, MatchesDesOverCp936BytesWithZeroPadding) {
  struct Case {
    std::string plain;
    std::string key;
    std::string hex;
  };
  const Case cases[] = {
      {"Now is the time for all ", "12345678", "8826FB06DDF212B4765C91B0B97867BFDE9FC6BD56EC9341"},
      // 11 CP936 bytes padded to 16.
      {"上海ABC公司", "12345678", "FB56BBB9E8011CF93ED5D224A7B35D28"},
      // A short key padded with bytes 0.
      {"上海ABC公司", "qwe", "DEC4125B74E11D8256D98B4C0BDB5A5B"},
  };
  // Each vector is checked both ways, and deciphering must also accept the lower-case form of the
  // same hex.
  for (const auto& c : cases) {
    EXPECT_EQ(EncipherHex(c.plain, c.key), c.hex) << c.plain << " / " << c.key;
    EXPECT_EQ(DecipherHex(c.hex, c.key), c.plain) << c.hex << " / " << c.key;
    EXPECT_EQ(DecipherHex(text::ToLowerAscii(c.hex), c.key), c.plain) << c.hex;
  }
}

TEST(Cipher, CipherTextIsWholeBlocksOfUpperCaseHex) {
  struct Case {
    std::string plain;
    std::size_t hexLength;
  };
  // Eight bytes make one block of 16 hex digits and a ninth starts another. 公司名称 is eight CP936
  // bytes, so one block, where its UTF-8 form would need twelve bytes and two blocks.
  const Case cases[] = {
      {"", 0}, {"a", 16}, {"12345678", 16}, {"123456789", 32}, {"公司名称", 16}, {"公司名称a", 32},
  };
  for (const auto& c : cases) {
    const std::string hex = EncipherHex(c.plain, kKey);
    EXPECT_EQ(hex.size(), c.hexLength) << c.plain;
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
  }
  // Empty cipher text deciphers to empty text.
  EXPECT_EQ(DecipherHex("", kKey), "");
}

TEST(Cipher, RoundTripsTextsNotEndingInZero) {
  // A byte 0 inside the text survives the round trip; only a final one is refused.
  const std::string texts[] = {
      "x",
      "abcdefgh",
      "<td>公司名称：(.*?)</td>",
      "北京市海淀区中关村大街",
      std::string("a\0b", 3),
      "line\r\nbreak\t",
  };
  // Keys from empty to longer than eight bytes all round-trip.
  const std::string keys[] = {"", "k", "0123456789ABCDEF", "PrintableKey!", "a longer key text"};
  for (const auto& text : texts) {
    for (const auto& key : keys) {
      EXPECT_EQ(DecipherHex(EncipherHex(text, key), key), text) << text << " / " << key;
    }
  }
  // DecipherBuiltIn reads what EncipherHex wrote with the same key.
  EXPECT_EQ(DecipherBuiltIn(EncipherHex("关于本程序", "BuiltInKey#01"), "BuiltInKey#01"),
            "关于本程序");
}

TEST(Cipher, OnlyTheFirstEightKeyCharactersCount) {
  const std::string plain = "company name";
  EXPECT_EQ(EncipherHex(plain, "ABCDEFGH"), EncipherHex(plain, "ABCDEFGHxyz"));
  EXPECT_EQ(EncipherHex(plain, "ABCDEFGH"), EncipherHex(plain, "ABCDEFGH12345678"));
  EXPECT_NE(EncipherHex(plain, "ABCDEFGH"), EncipherHex(plain, "ABCDEFGX"));
  // A short or empty key behaves as if padded with byte 0 to eight bytes.
  EXPECT_EQ(EncipherHex(plain, "abc"), EncipherHex(plain, std::string("abc\0\0\0\0\0", 8)));
  EXPECT_EQ(EncipherHex(plain, ""), EncipherHex(plain, std::string(8, '\0')));
}

TEST(Cipher, RefusesTextEndingInZero) {
  const std::string endsInZero("abc\0", 4);
  // Padding is byte 0, so a final 0 would be lost with it; both encipher functions throw
  // CipherError with this fixed text instead.
  for (const auto& encipher : {EncipherHex, EncipherField}) {
    try {
      encipher(endsInZero, kKey);
      ADD_FAILURE() << "no error for a text ending in byte 0";
    } catch (const CipherError& error) {
      EXPECT_STREQ(error.what(), "Error: the last char is NULL char.");
    }
  }
}

TEST(Cipher, ReadsMalformedHexPairByPair) {
  // "name60" enciphers to 6E4C940D9EBF0A00; a pair holding one digit is that digit's value
  // and a pair of two non-digits is byte 0.
  EXPECT_EQ(DecipherHex("6E4C940D9EBF0A00", kKey), "name60");
  EXPECT_EQ(DecipherHex("6e4C94zD9ebfA!??", kKey), "name60");
  // A space and a newline count as non-digits, so D followed by a space reads 0D, and a newline
  // followed by A reads 0A.
  EXPECT_EQ(DecipherHex("6E4C94D 9EBF\nA..", kKey), "name60");
  // An odd last character and a final incomplete block are ignored.
  EXPECT_EQ(DecipherHex("6E4C940D9EBF0A00F", kKey), "name60");
  // 24 digits are one full block plus four bytes, and those four are dropped.
  EXPECT_EQ(DecipherHex("6E4C940D9EBF0A000123ABCD", kKey), "name60");
}

TEST(Cipher, NeverFailsOnGarbage) {
  const std::string garbage[] = {
      "not hex at all, but long enough for a few blocks",
      std::string("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16),
      "\xFF\xFE\x80\x81\xC0\xAF 公司 \xE5\x85",
  };
  for (const auto& text : garbage) {
    // Neither key may make deciphering throw, whatever bytes come in.
    EXPECT_NO_THROW(DecipherHex(text, kKey));
    EXPECT_NO_THROW(DecipherHex(text, "another key"));
  }
}

TEST(Cipher, FieldCipherKeepsTextsThatAreNoCipherText) {
  const std::string fieldKey = "3A5F09C7D2E84B16";
  const std::string hex = EncipherField("<td>(.*?)</td>", fieldKey);
  // For text that does not end in byte 0, the field cipher text is the same as EncipherHex's.
  EXPECT_EQ(hex, EncipherHex("<td>(.*?)</td>", fieldKey));
  EXPECT_EQ(DecipherField(hex, fieldKey), "<td>(.*?)</td>");
  EXPECT_EQ(DecipherField(text::ToLowerAscii(hex), fieldKey), "<td>(.*?)</td>");
  // DecipherField returns each of these as given: plain text, digits short of a whole block, two
  // digits over one, a non-hex digit, and empty text.
  const std::string notCipherText[] = {
      "<td>(.*?)</td>",
      "公司名称：(.*?)<",
      hex.substr(0, 15),  // not whole blocks
      hex + "00",
      hex.substr(0, 15) + "G",  // not only hex digits
      "",
  };
  for (const auto& text : notCipherText) {
    EXPECT_EQ(DecipherField(text, fieldKey), text) << text;
  }
}

TEST(Cipher, TellsFieldCipherTextOfThisKeyFromAnythingElse) {
  const std::string fieldKey = "3A5F09C7D2E84B16";
  const std::string hex = EncipherField("公司名称：(.*?)<br>\r\n", fieldKey);
  EXPECT_TRUE(DeciphersAsField(hex, fieldKey));
  EXPECT_TRUE(DeciphersAsField(text::ToLowerAscii(hex), fieldKey));
  // Empty text counts as field cipher text of any key.
  EXPECT_TRUE(DeciphersAsField("", fieldKey));
  const std::string refused[] = {
      "<td>(.*?)</td>",
      hex.substr(0, 16 * (hex.size() / 32)) + "0",  // not whole blocks
      EncipherField("公司名称：(.*?)<br>", "another key"),
      "0000000000000000",
  };
  for (const auto& text : refused) {
    EXPECT_FALSE(DeciphersAsField(text, fieldKey)) << text;
  }
}

}  // namespace
}  // namespace qorvane::store
