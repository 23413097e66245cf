/*
 * Checks how a Company's caret-separated fields count as records, and how KeepRecords strips
 * control bytes and drops every record whose name is empty once cleaned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harvest/search/CompanyPageExtractor.h"

namespace qorvane::harvest {
namespace {

TEST(CompanyRecords, CountsOneRecordPerNameAndNoneForAClosingSeparator) {
  struct Case {
    std::string names;
    int expected;
  };
  const std::vector<Case> cases = {
      {"", 0}, {"A", 1}, {"A^", 1}, {"A^B", 2}, {"A^B^", 2}, {"A^^B", 3},
  };
  for (const Case& c : cases) {
    // A trailing caret adds no record, but an empty one between two carets does, so A^^B counts 3.
    EXPECT_EQ(RecordCount(c.names), c.expected) << c.names;
  }
}

TEST(CompanyRecords, KeepsCleanedValuesAndDropsRecordsWithoutAName) {
  using namespace std::string_literals;
  Company extracted;
  // The first and third names are nothing but control bytes, NUL included, as a binary
  // page gives them.
  extracted.name = "\x01\x02\0\x1f^A\x7f\x0b公司^\x03\x04^B"s;
  extracted.tel = "junk^1\0\t2^x^3"s;
  extracted.jj = "j0^line1\r\nline2\x07^^";
  extracted.cs[7] = "^^^z";
  // Of the four name records, the first and third clean to nothing, so only the second and fourth
  // of every field survive; that is why cs[7] becomes ^z. Tab, CR, LF and DEL stay, while other
  // control bytes and NUL go.
  const KeptRecords kept = KeepRecords(extracted);
  EXPECT_EQ(kept.count, 2);
  EXPECT_EQ(kept.company.name, "A\x7f公司^B");
  EXPECT_EQ(kept.company.tel, "1\t2^3");
  EXPECT_EQ(kept.company.jj, "line1\r\nline2^");
  EXPECT_EQ(kept.company.cs[7], "^z");
  EXPECT_EQ(KeepRecords(Company{}).count, 0);
}

}  // namespace
}  // namespace qorvane::harvest
