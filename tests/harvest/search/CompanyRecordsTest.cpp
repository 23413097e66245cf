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
    EXPECT_EQ(RecordCount(c.names), c.expected) << c.names;
  }
}

}  // namespace
}  // namespace qorvane::harvest
