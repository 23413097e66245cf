/*
 * Checks CliMain's exit statuses: 0 for check on intact stores, 1 with no arguments once
 * cominfo.jdb is removed, and 2 for an unknown command.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/CliRun.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

int RunCli(const std::string& appDir, std::vector<std::string> args) {
  return test::RunCli(appDir, std::move(args)).status;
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
