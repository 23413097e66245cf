// Telephone and fax numbers in a chosen layout.

#include <gtest/gtest.h>

#include "records/cleaning/NumberFormat.h"

namespace qorvane::records {
namespace {

TEST(NumberFormat, ReadsAreaCodeAndNumberIntoTheLayout) {
  const struct {
    const char* value;
    const char* layout;
    const char* formatted;
  } cases[] = {
      {"0755-12345678", "010-99996666", "0755-12345678"},
      {"0755-12345678", "+86(010)99996666", "+86(0755)12345678"},
      {"0755-12345678", "86 10 99996666", "86 755 12345678"},
      {"0755-12345678", "01099996666", "075512345678"},
      {"0755-12345678", "086-010-99996666", "086-0755-12345678"},
      {"(021)12345678", "010-99996666", "021-12345678"},
      {"021 1234567", "010-99996666", "021-1234567"},
      // No leading 0: read by the second pattern, the number at the end.
      {"755-12345678", "010-99996666", "0755-12345678"},
      // Of two numbers in one cell only the last survives.
      {"0755-12345678 0755-87654321", "010-99996666", "0755-87654321"},
      // A ninth digit is dropped.
      {"0755-123456789", "010-99996666", "0755-12345678"},
      // Prefixes and extensions go.
      {"电话：0755-12345678转801", "(010)99996666", "(0755)12345678"},
      {"0755-12345678", "0755-12345678", "0755-12345678"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.layout), c.formatted) << c.value << " in " << c.layout;
  }
}

TEST(NumberFormat, LeavesWhatItCannotReadAsItWas) {
  const struct {
    const char* value;
    const char* layout;
  } cases[] = {
      {"12345678", "010-99996666"},  // no area code
      {"", "010-99996666"},
      {"0755-12345678", ""},
      {"面议", "010-99996666"},
      // An eleven-digit mobile number would be read as an area code and seven digits.
      {"13812345678", "010-99996666"},
      {"138 1234 5678", "(010)99996666"},
      {"138-1234-5678", "86 10 99996666"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.layout), c.value) << c.value << " in " << c.layout;
  }
}

TEST(NumberFormat, AValueAlreadyInTheLayoutComesBackTheSameInEveryLayout) {
  for (const std::string& layout : NumberLayouts()) {
    const std::string once = FormatNumber("0755-12345678", layout);
    EXPECT_EQ(FormatNumber(once, layout), once) << layout;
  }
  EXPECT_EQ(NumberLayouts().front(), "01099996666");
  EXPECT_EQ(NumberLayouts().back(), "86 10 99996666");
}

}  // namespace
}  // namespace qorvane::records
