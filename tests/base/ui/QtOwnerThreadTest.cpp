/*
 * Checks QtOwnerThread, which hands a worker's step to the thread of a given context object and
 * makes RunAndWait block until the step has run or the cancel flag is set. Posted steps run in
 * order only when that thread processes events. QorvaneApplication's error log receives exceptions
 * that escape event handlers, so a throwing step still frees its waiting worker.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <stdexcept>
#include <thread>

#include "app/ui/QorvaneApplication.h"
#include "base/ui/QtOwnerThread.h"

namespace qorvane::ui {
namespace {

TEST(QtOwnerThread, WorkersStepsRunOnTheEventLoopsThread) {
  QObject context;
  QtOwnerThread owner(&context);
  EXPECT_TRUE(owner.IsOwnerThread());
  const std::atomic<bool> cancel{false};
  QThread* ranOn = nullptr;
  std::atomic<bool> returned{false};
  bool result = false;
  std::thread worker([&] {
    EXPECT_FALSE(owner.IsOwnerThread());
    result = owner.RunAndWait([&] { ranOn = QThread::currentThread(); }, cancel);
    returned = true;
  });
  // qWaitFor processes events while it waits, and that is what delivers the worker's step; a plain
  // join here would block the owner thread that the step needs.
  ASSERT_TRUE(QTest::qWaitFor([&] { return returned.load(); }, 5000));
  worker.join();
  EXPECT_TRUE(result);
  EXPECT_EQ(ranOn, context.thread());
}

TEST(QtOwnerThread, ACancelledStepNeverStartsAndItsWorkerGoesOn) {
  QObject context;
  QtOwnerThread owner(&context);
  std::atomic<bool> cancel{false};
  std::atomic<bool> ran{false};
  std::atomic<bool> returned{false};
  bool result = true;
  // The event loop is not running while the worker waits: only the cancel can free it.
  std::thread worker([&] {
    result = owner.RunAndWait([&] { ran = true; }, cancel);
    returned = true;
  });
  cancel = true;
  worker.join();
  EXPECT_TRUE(returned);
  EXPECT_FALSE(result);
  // Processing events after the cancel shows the abandoned step is not delivered later either.
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
}

TEST(QtOwnerThread, PostedStepsRunLaterInOrder) {
  QObject context;
  QtOwnerThread owner(&context);
  std::string order;
  std::thread worker([&] {
    owner.Post([&] { order += "a"; });
    owner.Post([&] { order += "b"; });
  });
  worker.join();
  // Post only queues the steps, so nothing has run until the owner processes events.
  EXPECT_EQ(order, "");
  QCoreApplication::processEvents();
  EXPECT_EQ(order, "ab");
}

// An error escaping an event handler reaches the log, and the program goes on.
class Throwing : public QObject {
 protected:
  // Throws for every event it receives, so sendEvent goes through the application's handling of
  // escaping errors.
  bool event(QEvent* /*event*/) override { throw std::runtime_error("handler failed"); }
};

TEST(QorvaneApplication, AnErrorEscapingAHandlerIsLoggedAndSwallowed) {
  auto* application = static_cast<QorvaneApplication*>(QCoreApplication::instance());
  QStringList log;
  application->SetErrorLog([&log](const QString& line) { log << line; });
  Throwing receiver;
  QEvent event(QEvent::User);
  // The handler's exception does not leave sendEvent; the event is reported as not handled.
  EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &event));
  // The callback captures a local list, so it is cleared before the list goes out of scope; later
  // errors would otherwise be written into a dead object.
  application->SetErrorLog(nullptr);
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log.front().contains("handler failed"));
}

TEST(QtOwnerThread, AFailingStepStillReleasesItsWorker) {
  auto* application = static_cast<QorvaneApplication*>(QCoreApplication::instance());
  QStringList log;
  application->SetErrorLog([&log](const QString& line) { log << line; });
  QObject context;
  QtOwnerThread owner(&context);
  const std::atomic<bool> cancel{false};
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    owner.RunAndWait([] { throw std::runtime_error("step failed"); }, cancel);
    returned = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return returned.load(); }, 5000));
  worker.join();
  application->SetErrorLog(nullptr);
  // Exactly one log line shows the step's exception was caught on the owner thread, while returned
  // shows the worker was released anyway.
  EXPECT_EQ(log.size(), 1);
}

}  // namespace
}  // namespace qorvane::ui
