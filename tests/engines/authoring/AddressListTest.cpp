#include <gtest/gtest.h>

#include "engines/authoring/AddressList.h"

namespace qorvane::engines {
namespace {

TEST(AddressList, SplitsTheBoxAtCaretsWithoutATrailingEmptyItem) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"", {}},
      {"p^q^r", {"p", "q", "r"}},
      {"p^q^", {"p", "q"}},
      {"^p", {"", "p"}},
  };
  for (const auto& [box, addresses] : cases) {
    EXPECT_EQ(SplitAddressList(box), addresses) << box;
  }
}

TEST(AddressList, JoinsItemsBackIntoTheSameBox) {
  EXPECT_EQ(JoinAddressList({}), "");
  EXPECT_EQ(JoinAddressList(SplitAddressList("p^q^r")), "p^q^r");
}

}  // namespace
}  // namespace qorvane::engines
