/*
 * Checks SerialWorker, which runs submitted callables one at a time on its own thread and returns
 * a future for each task. A task's exception is rethrown from that future's get. Stop lets the
 * running task finish, abandons the queued ones and leaves the worker able to take new work.
 */
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>

#include "base/SerialWorker.h"

namespace qorvane {
namespace {

TEST(SerialWorker, RunsTasksInOrderOnOneThreadAndPassesTheirFailuresOn) {
  SerialWorker worker;
  std::thread::id first;
  std::thread::id second;
  auto a = worker.Run([&] {
    first = std::this_thread::get_id();
    return std::string("a");
  });
  auto b = worker.Run([&] {
    second = std::this_thread::get_id();
    return std::string("b");
  });
  auto failing = worker.Run([]() -> std::string { throw std::runtime_error("no page"); });
  EXPECT_EQ(a.get(), "a");
  EXPECT_EQ(b.get(), "b");
  EXPECT_THROW(failing.get(), std::runtime_error);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, std::this_thread::get_id());
}

TEST(SerialWorker, StopWaitsForTheRunningTaskDropsTheQueuedAndTheWorkerCanStartAgain) {
  SerialWorker worker;
  std::promise<void> release;
  std::promise<void> started;
  // The shared future holds the first task until the test releases it, so the second task is still
  // queued when Stop begins.
  auto running = worker.Run([&, gate = release.get_future().share()] {
    started.set_value();
    gate.wait();
    return std::string("done");
  });
  auto queued = worker.Run([] { return std::string("never"); });
  started.get_future().wait();
  std::thread stopper([&] { worker.Stop(); });
  // The stop drops the queued task at once, before it waits for the running one.
  queued.wait();
  release.set_value();
  stopper.join();
  EXPECT_EQ(running.get(), "done");
  // An abandoned task never yields a value; its future reports a std::future_error instead.
  EXPECT_THROW(queued.get(), std::future_error);
  // After Stop, Run starts the worker again.
  EXPECT_EQ(worker.Run([] { return std::string("again"); }).get(), "again");
}

}  // namespace
}  // namespace qorvane
