#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "app/ProgramLauncher.h"
#include "support/TempDir.h"

namespace qorvane::app {
namespace {

// True once this process has no child left, running or exited-but-unreaped. Peeks with
// WNOWAIT, so the launcher's own reaping is never taken away from it.
bool NoChildLeftWithin(std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    siginfo_t info{};
    if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Puts a folder with a stand-in for the desktop's handler first in PATH, where the real one
// is looked for, until the end of the test.
class HandlerFolderFirst {
 public:
  explicit HandlerFolderFirst(const std::string& folder) {
    const char* path = std::getenv("PATH");
    saved_ = path != nullptr ? path : "";
    ::setenv("PATH", (folder + ":/usr/bin:/bin").c_str(), 1);
  }
  HandlerFolderFirst(const HandlerFolderFirst&) = delete;
  HandlerFolderFirst& operator=(const HandlerFolderFirst&) = delete;
  ~HandlerFolderFirst() { ::setenv("PATH", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

TEST(SpawnLauncher, AFinishedProgramIsReapedNotLeftAsAZombie) {
  ASSERT_TRUE(NoChildLeftWithin(std::chrono::seconds(5)));
  // The program outlives Start a little, as the real ones do.
  const test::TempDir dir;
  const std::string program = dir.File("short-lived");
  dir.Write("short-lived", "#!/bin/sh\nsleep 0.2\n");
  ASSERT_EQ(::chmod(program.c_str(), 0700), 0);
  SpawnLauncher launcher;
  ASSERT_TRUE(launcher.Start(program));
  EXPECT_TRUE(NoChildLeftWithin(std::chrono::seconds(5)));
}

TEST(SpawnLauncher, AMissingProgramIsReportedAndLeavesNoChild) {
  const test::TempDir dir;
  SpawnLauncher launcher;
  EXPECT_FALSE(launcher.Start(dir.File("no-such-program")));
  EXPECT_TRUE(NoChildLeftWithin(std::chrono::seconds(5)));
}

TEST(SpawnLauncher, AnAddressGoesToTheDesktopHandlerAsOneArgument) {
  const test::TempDir dir;
  // A stand-in for the desktop's handler, found through PATH as the real one is.
  dir.Write("xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + dir.File("opened") + "'\n");
  ASSERT_EQ(::chmod(dir.File("xdg-open").c_str(), 0700), 0);
  const HandlerFolderFirst handlerFirst(dir.Path());
  const std::string address = "http://a.example/x?a=1&b=$(touch " + dir.File("pwned") + ");echo x";
  SpawnLauncher launcher;
  ASSERT_TRUE(launcher.OpenAddress(address));
  ASSERT_TRUE(NoChildLeftWithin(std::chrono::seconds(5)));
  std::ifstream opened(dir.File("opened"));
  const std::string received((std::istreambuf_iterator<char>(opened)),
                             std::istreambuf_iterator<char>());
  EXPECT_EQ(received, "1|" + address);
  EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
}

TEST(SpawnLauncher, ADesktopWithoutAHandlerForTheAddressIsReported) {
  const test::TempDir dir;
  // xdg-open's answer when nothing on the desktop can open an address.
  dir.Write("xdg-open", "#!/bin/sh\nexit 3\n");
  ASSERT_EQ(::chmod(dir.File("xdg-open").c_str(), 0700), 0);
  const HandlerFolderFirst handlerFirst(dir.Path());
  SpawnLauncher launcher;
  EXPECT_FALSE(launcher.OpenAddress("http://a.example/"));
  EXPECT_TRUE(NoChildLeftWithin(std::chrono::seconds(5)));
}

}  // namespace
}  // namespace qorvane::app
