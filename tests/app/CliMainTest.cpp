#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/CliMain.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

// Runs the headless program with QORVANE_HOME pointing at a temporary AppDir.
int RunCli(const std::string& appDir, std::vector<std::string> args) {
  ::setenv("QORVANE_HOME", appDir.c_str(), 1);
  std::vector<char*> argv{const_cast<char*>("qorvane-cli")};
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = CliMain(static_cast<int>(argv.size()), argv.data());
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  ::unsetenv("QORVANE_HOME");
  return status;
}

TEST(CliMain, CheckSucceedsOnGoodStoresAndFailsOnABrokenOne) {
  test::StoreFixture fixture;
  EXPECT_EQ(RunCli(fixture.AppDir(), {"check"}), 0);
  std::filesystem::remove(fixture.Dir().File("cominfo.jdb"));
  EXPECT_EQ(RunCli(fixture.AppDir(), {}), 1);
  EXPECT_EQ(RunCli(fixture.AppDir(), {"no-such-command"}), 2);
}

}  // namespace
}  // namespace qorvane::app
