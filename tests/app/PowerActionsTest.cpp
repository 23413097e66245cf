#include <gtest/gtest.h>

#include <cstdlib>

#include "app/PowerActions.h"

namespace qorvane::app {
namespace {

TEST(PowerActions, IndexesAndNamesFollowTheSettingsList) {
  const std::pair<int, const char*> actions[] = {
      {0, "shutdown"}, {1, "restart"}, {2, "hibernate"}, {3, "suspend"}, {4, "monitor-off"}};
  for (const auto& [index, name] : actions) {
    ASSERT_TRUE(PowerActionOfIndex(index)) << index;
    EXPECT_EQ(PowerActionName(*PowerActionOfIndex(index)), name);
    EXPECT_EQ(PowerActionOfName(name), PowerActionOfIndex(index));
  }
  EXPECT_EQ(PowerActionOfIndex(-1), std::nullopt);
  EXPECT_EQ(PowerActionOfIndex(5), std::nullopt);
  EXPECT_EQ(PowerActionOfName("poweroff"), std::nullopt);
}

TEST(PowerActions, TheSystemsActionsRefuseUnderTheTestRunner) {
  // The runner sets the variable for every test; were it missing, this test must not be
  // the one that switches the machine off.
  ASSERT_NE(std::getenv(kPowerActionsBlockedVariable), nullptr)
      << "run the tests through ctest or scripts/test.sh";
  SystemPowerActions system;
  for (int index = 0; index < 5; ++index) {
    const std::string refusal = system.Run(*PowerActionOfIndex(index));
    EXPECT_NE(refusal.find(kPowerActionsBlockedVariable), std::string::npos) << refusal;
  }
}

}  // namespace
}  // namespace qorvane::app
