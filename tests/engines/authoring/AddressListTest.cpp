/*
 * Tests the helpers that keep several addresses in one text box separated by carets: splitting,
 * joining back, and AddTypedAddress, which appends a trimmed typed address or returns a refusal
 * message.
 */
#include <gtest/gtest.h>

#include "engines/authoring/AddressList.h"

namespace qorvane::engines {
namespace {

TEST(AddressList, SplitsTheBoxAtCaretsWithoutATrailingEmptyItem) {
  // A trailing caret yields no empty last item, yet a leading caret keeps an empty first one, and
  // an empty box yields no items.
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
  // Splitting and then joining returns the original box.
  EXPECT_EQ(JoinAddressList(SplitAddressList("p^q^r")), "p^q^r");
}

TEST(AddressList, AddsTheTrimmedTypedAddressUnlessEmptyOrListedInAnyLetterCase) {
  const struct {
    const char* typed;
    std::optional<std::string> refusal;
    std::vector<std::string> after;
  } cases[] = {
      {"  http://b/list.htm\t", std::nullopt, {"http://A/List.htm", "http://b/list.htm"}},
      {" \r\n ", kEmptyAddress, {"http://A/List.htm"}},
      {"HTTP://a/LIST.HTM", kAddressListed, {"http://A/List.htm"}},
      {" http://a/list.htm ", kAddressListed, {"http://A/List.htm"}},
  };
  // Each case starts from the same one-address list. Tabs, spaces and CR-LF are trimmed before the
  // empty check, and the duplicate check ignores letter case across the whole address. On refusal
  // the list is left unchanged.
  for (const auto& c : cases) {
    std::vector<std::string> addresses{"http://A/List.htm"};
    EXPECT_EQ(AddTypedAddress(addresses, c.typed), c.refusal) << c.typed;
    EXPECT_EQ(addresses, c.after) << c.typed;
  }
}

}  // namespace
}  // namespace qorvane::engines
