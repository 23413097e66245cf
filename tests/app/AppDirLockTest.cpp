/*
 * Tests the AppDir lock across real processes. LockHolder forks a child that takes the lock and
 * reports through a pipe whether it got it. The parent then probes with TryLock or runs
 * qorvane-cli in this process. Each test builds a holder, asserts Held(), probes, and then kills
 * the child with SIGKILL, so a lock found free afterwards was freed by the process dying and not
 * by any release code in the child.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "app/AppDirLock.h"
#include "app/CliRun.h"
#include "app/ProgramLauncher.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

// A real second process that takes the AppDir's lock, optionally starts a program the way
// the data conversion is started, and then holds on until it is killed.
class LockHolder {
 public:
  // The constructor returns only after the child has written its one byte or died, because read
  // blocks until a byte arrives or every write end is closed. If fork fails, pid_ is -1, the
  // parent's read sees end of file, and held_ stays false.
  explicit LockHolder(const std::string& appDir, const std::string& program = "") {
    int ready[2];
    if (::pipe(ready) != 0) {
      throw std::runtime_error("no pipe");
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      // The child never leaves the pause loop below, so this lock lives until the child is killed.
      const AppDirLock lock = AppDirLock::Acquire(appDir);
      if (!program.empty()) {
        // The program is started while the lock is held, so a test can see whether the started
        // program keeps the lock alive.
        SpawnLauncher().Start(program);
      }
      const char held = lock.Outcome() == LockOutcome::Held ? 'y' : 'n';
      // _exit skips the atexit handlers and static destructors that the forked copy shares with
      // the test runner.
      if (::write(ready[1], &held, 1) != 1) {
        ::_exit(1);
      }
      // pause returns after any handled signal, so the loop keeps the child waiting until a signal
      // ends it.
      for (;;) {
        ::pause();
      }
    }
    ::close(ready[1]);
    char held = 'n';
    held_ = ::read(ready[0], &held, 1) == 1 && held == 'y';
    ::close(ready[0]);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  // Even a test that fails early leaves no child holding the lock.
  ~LockHolder() { KillHard(); }

  bool Held() const { return held_; }

  // SIGKILL: the holder gets no chance to clean anything up.
  void KillHard() {
    // The pid_ check makes a second call do nothing, such as the destructor's call after an
    // explicit KillHard.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

// The AppDirLock here is a temporary, so the probe holds the lock only within this statement. The
// first test relies on this when it expects Held once its scoped lock is gone.
LockOutcome TryLock(const std::string& appDir) {
  return AppDirLock::Acquire(appDir).Outcome();
}

TEST(AppDirLock, OneHolderPerAppDirUntilItDiesEvenByKill) {
  const test::TempDir appDir;
  const test::TempDir otherAppDir;
  LockHolder holder(appDir.Path());
  ASSERT_TRUE(holder.Held());
  // The child's lock shuts out this process on the same AppDir but not on a different one.
  EXPECT_EQ(TryLock(appDir.Path()), LockOutcome::HeldByAnother);
  EXPECT_EQ(TryLock(otherAppDir.Path()), LockOutcome::Held);
  holder.KillHard();
  {
    const AppDirLock lock = AppDirLock::Acquire(appDir.Path());
    EXPECT_EQ(lock.Outcome(), LockOutcome::Held);
    // Another open of the lock file, even in this process, is another claimant.
    EXPECT_EQ(TryLock(appDir.Path()), LockOutcome::HeldByAnother);
  }
  // The scoped lock above has been destroyed, so the AppDir is free again.
  EXPECT_EQ(TryLock(appDir.Path()), LockOutcome::Held);
}

TEST(AppDirLock, AProgramStartedByTheHolderDoesNotInheritTheLock) {
  const test::TempDir appDir;
  const test::TempDir scratch;
  // The started program outlives the holder, telling where it can be found.
  const std::string pidFile = scratch.File("pid");
  // The script writes its pid under a temporary name and then renames the file, so the polling
  // reader never reads a half-written number. exec keeps that same pid for sleep.
  scratch.Write("lingering", "#!/bin/sh\necho $$ > " + pidFile + ".new\nmv " + pidFile + ".new " +
                                 pidFile + "\nexec sleep 60\n");
  ASSERT_EQ(::chmod(scratch.File("lingering").c_str(), 0700), 0);
  LockHolder holder(appDir.Path(), scratch.File("lingering"));
  ASSERT_TRUE(holder.Held());
  pid_t lingering = 0;
  // Polls up to 500 times at 10 ms each, about five seconds in all. lingering stays 0 while the
  // file is missing or empty.
  for (int tries = 0; tries < 500 && lingering == 0; ++tries) {
    std::ifstream(pidFile) >> lingering;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GT(lingering, 0);
  holder.KillHard();
  // The started program is still running here, so Held shows that it did not keep the lock.
  EXPECT_EQ(TryLock(appDir.Path()), LockOutcome::Held);
  ::kill(lingering, SIGKILL);
}

TEST(AppDirLock, WritingCommandsWaitForTheHolderAndReadingOnesRunBesideIt) {
  test::StoreFixture fixture;
  fixture.Dir().Write("in.cpt", "alpha^t^http://a/(PAGE)\r\n");
  const auto engineCount = [&fixture] {
    const store::Query query = fixture.Stores().OpenMainQuery("select count(*) from engine");
    return query.Int(0);
  };
  const std::int64_t enginesBefore = engineCount();
  const std::string shippedEngine =
      std::to_string(fixture.Stores().OpenMainQuery("select min(id) from engine").Int(0));
  // This is the record that the contacts email query name=甲 finds.
  fixture.Stores().Exec(store::StoreId::Company,
                        "insert into cominfo(name, email) values('甲', 'jia@a.cn')", {});
  LockHolder holder(fixture.AppDir());
  ASSERT_TRUE(holder.Held());

  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // Status 1 marks commands that must refuse while the child holds the lock. Status 0 marks
  // commands that run beside it.
  const Case besideTheHolder[] = {
      {{"search", "--category", "1"}, 1},
      {{"search", "--keyword", "轴承"}, 1},
      {{"import", fixture.Dir().File("in.cpt"), "--category", "1"}, 1},
      {{"favourites", "add-folder", "新"}, 1},
      {{"favourites", "delete-folder", "1"}, 1},
      {{"clear", "--engine", shippedEngine}, 1},
      {{"reset", "--keyword-engines"}, 1},
      {{"compact"}, 1},
      // A record export stamps the records it wrote.
      {{"export", fixture.Dir().File("out.csv"), "--all"}, 1},
      {{"check"}, 0},
      {{"favourites", "list"}, 0},
      {{"records", "--folder", "1", "--page", "1"}, 0},
      {{"list"}, 0},
      {{"export", fixture.Dir().File("out.cpt"), "--engine", shippedEngine}, 0},
      {{"contacts", "email", fixture.Dir().File("mail.txt"), "--query", "name=甲"}, 0},
  };
  for (const Case& c : besideTheHolder) {
    const test::CliRun run = test::RunCli(fixture.AppDir(), c.args);
    EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args) << run.err;
    if (c.status != 0) {
      EXPECT_EQ(run.err, "qorvane-cli " + c.args[0] + ": another Qorvane process is using " +
                             fixture.AppDir() + "\n");
      EXPECT_EQ(run.out, "");
    }
  }
  // None of the refused commands added an engine.
  EXPECT_EQ(engineCount(), enginesBefore);

  holder.KillHard();
  // With the holder gone, the same import runs and adds one engine.
  const test::CliRun run =
      test::RunCli(fixture.AppDir(), {"import", fixture.Dir().File("in.cpt"), "--category", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(engineCount(), enginesBefore + 1);
}

}  // namespace
}  // namespace qorvane::app
