/*
 * Exercises OwnerLoop, which lets a worker thread hand a step to the thread that owns the loop and
 * block until it has run. RunAndWait returns true when the step ran and false when the cancel flag
 * freed the caller first, while Post and ProcessPending queue steps and drain them on the owner.
 */
#include <gtest/gtest.h>

#include <thread>

#include "base/OwnerLoop.h"

namespace qorvane {
namespace {

TEST(OwnerLoop, RunsWorkerStepsOnTheOwnerThreadWhileTheWorkerWaits) {
  OwnerLoop loop;
  const std::atomic<bool> never{false};
  std::thread::id ranOn;
  bool returned = false;
  std::thread worker([&] {
    returned = loop.RunAndWait([&] { ranOn = std::this_thread::get_id(); }, never);
    // Quit is what lets the owner's Run return, so that the join below can follow.
    loop.Quit();
  });
  loop.Run();
  worker.join();
  EXPECT_TRUE(returned);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(loop.IsOwnerThread());
}

TEST(OwnerLoop, ACancelledStepNeverRunsAndItsCallerReturns) {
  OwnerLoop loop;
  std::atomic<bool> cancel{false};
  std::atomic<bool> ran{false};
  std::atomic<bool> returned{false};
  bool result = true;
  std::thread worker([&] {
    result = loop.RunAndWait([&] { ran = true; }, cancel);
    returned = true;
  });
  // The owner does not run its loop; the worker waits until it is cancelled.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  cancel = true;
  worker.join();
  EXPECT_TRUE(returned);
  EXPECT_FALSE(result);
  // Processing the queue after the cancel shows the abandoned step does not run later either.
  loop.ProcessPending();
  EXPECT_FALSE(ran);
}

TEST(OwnerLoop, OnTheOwnerThreadAStepRunsAtOnce) {
  OwnerLoop loop;
  const std::atomic<bool> never{false};
  int value = 0;
  // On the owner thread the step runs inline, so value is already 1 without any ProcessPending.
  EXPECT_TRUE(loop.RunAndWait([&] { value = 1; }, never));
  EXPECT_EQ(value, 1);
  loop.Post([&] { value = 2; });
  loop.ProcessPending();
  EXPECT_EQ(value, 2);
}

}  // namespace
}  // namespace qorvane
