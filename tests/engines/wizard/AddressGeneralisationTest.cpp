/*
 * Checks GeneraliseAddresses, which compares two addresses piece by piece and turns at most two
 * differing pieces into capture groups, returning an empty pattern when nothing differs, when
 * three or more pieces differ or when the piece counts differ.
 */
#include <gtest/gtest.h>

#include <string>

#include "engines/wizard/AddressGeneralisation.h"

namespace qorvane::engines {
namespace {

// A differing pair becomes \d+ only when both pieces are digits, and an empty piece counts as
// digits. Anything else, including a pair that differs only in letter case, becomes \S+. In these
// cases '/', '_', '.' and '=' split the pieces. Text with no separator is one piece, so "abc"
// against "abd" gives a single group.
TEST(AddressGeneralisation, TurnsUpToTwoDifferingPiecesIntoGroups) {
  struct Case {
    const char* what;
    std::string first;
    std::string second;
    std::string pattern;
  };
  const Case cases[] = {
      {"numbers", "/com/1234.html", "/com/5678.html", R"(/com/(\d+).html)"},
      {"letters", "show.asp?id=12", "show.asp?id=ab", R"(show.asp?id=(\S+))"},
      {"two differences", "list_1_a.htm", "list_2_b.htm", R"(list_(\d+)_(\S+).htm)"},
      {"letter case differs", "A.htm", "a.htm", R"((\S+).htm)"},
      {"an empty piece counts as digits", "/com//1.html", "/com/7/1.html", R"(/com/(\d+)/1.html)"},
      {"an empty piece against letters", "/com//1.html", "/com/x/1.html", R"(/com/(\S+)/1.html)"},
      {"a trailing separator", "a/", "b/", R"((\S+)/)"},
      {"equal addresses", "/com/1.html", "/com/1.html", ""},
      {"different numbers of pieces", "/com/1.html", "/com/1/2.html", ""},
      {"three differences", "/a/1/x_1.htm", "/b/2/x_2.htm", ""},
      {"no separators at all", "abc", "abd", R"((\S+))"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GeneraliseAddresses(c.first, c.second), c.pattern) << c.what;
  }
}

}  // namespace
}  // namespace qorvane::engines
