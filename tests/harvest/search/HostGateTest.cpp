// The politeness towards one host: requests at a time, the pause between two starts and how
// it follows the host's answers, and the rest after many failures in a row.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "harvest/search/HostGate.h"

namespace qorvane::harvest {
namespace {

using namespace std::chrono_literals;

class Gate : public ::testing::Test {
 protected:
  HostGate& Make(int connections = 8, std::chrono::milliseconds pause = 0ms,
                 int failuresBeforeRest = 10) {
    HostGateSettings settings;
    settings.connections = connections;
    settings.pause = pause;
    settings.failuresBeforeRest = failuresBeforeRest;
    gate_.emplace(settings, [this] { return now_; });
    gate_->onRest = [this](const std::string& host, std::chrono::milliseconds rest) {
      rests_.push_back(host + " " + std::to_string(rest.count()));
    };
    return *gate_;
  }
  std::optional<HostGate::Permit> Try(const std::string& host = kHost) {
    wakeAt_ = HostGate::TimePoint::max();
    return gate_->TryAcquire(host, wakeAt_);
  }
  // One request to the host that takes `answer` and ends as given.
  void Request(std::chrono::milliseconds answer, std::optional<PageFailure> failure = {}) {
    const auto permit = Try();
    ASSERT_TRUE(permit);
    now_ += answer;
    gate_->Done(*permit, {failure});
  }

  static constexpr const char* kHost = "http://a.test:80";
  HostGate::TimePoint now_ = HostGate::TimePoint{} + 1000h;
  HostGate::TimePoint wakeAt_;
  std::optional<HostGate> gate_;
  std::vector<std::string> rests_;
};

TEST_F(Gate, GivesAHostNoMoreRequestsAtATimeThanAllowedAndOthersTheirOwn) {
  Make(2);
  auto first = Try();
  auto second = Try();
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(Try());
  // Waiting for a running request has no time: its end wakes the waiters.
  EXPECT_EQ(wakeAt_, HostGate::TimePoint::max());
  EXPECT_TRUE(Try("http://b.test:80"));
  gate_->Done(*first, {});
  EXPECT_TRUE(Try());
}

TEST_F(Gate, KeepsTheUsersPauseBetweenTwoStarts) {
  Make(8, 100ms);
  ASSERT_TRUE(Try());
  EXPECT_FALSE(Try());
  EXPECT_EQ(wakeAt_, now_ + 100ms);
  now_ += 100ms;
  EXPECT_TRUE(Try());
  // Quick answers never take the pause below the user's.
  for (int i = 0; i < 20; ++i) {
    now_ += 100ms;
    Request(1ms);
  }
  EXPECT_EQ(gate_->PauseOf(kHost), 100ms);
}

TEST_F(Gate, SlowsDownWhenAskedAndEasesOffSlowly) {
  Make();
  Request(5ms, PageFailure{.status = 503, .error = {}, .retryAfter = 30s});
  EXPECT_EQ(gate_->PauseOf(kHost), 500ms);
  // The Retry-After holds the host back as a whole.
  EXPECT_FALSE(Try());
  EXPECT_EQ(wakeAt_, now_ + 30s);
  now_ += 30s;
  Request(5ms, PageFailure{.status = 429, .error = {}, .retryAfter = {}});
  EXPECT_EQ(gate_->PauseOf(kHost), 1000ms);
  now_ += 1s;
  Request(5ms);
  EXPECT_EQ(gate_->PauseOf(kHost), 900ms);
}

TEST_F(Gate, SlowsDownWhenAnswersTakeMuchLongerThanUsual) {
  Make();
  for (int i = 0; i < 5; ++i) {
    Request(20ms);
  }
  EXPECT_EQ(gate_->PauseOf(kHost), 0ms);
  // Twice the usual time is not enough on its own: a second more is.
  Request(300ms);
  EXPECT_EQ(gate_->PauseOf(kHost), 0ms);
  Request(2000ms);
  EXPECT_EQ(gate_->PauseOf(kHost), 250ms);
}

TEST_F(Gate, RestsAHostAfterFailuresInARowThenTriesOnePage) {
  Make(8, 0ms, 3);
  const PageFailure refused{.status = 0, .error = "Couldn't connect to server", .retryAfter = {}};
  Request(1ms, refused);
  Request(1ms);  // an answer in between starts the count again
  for (int i = 0; i < 3; ++i) {
    Request(1ms, refused);
  }
  EXPECT_EQ(rests_, std::vector<std::string>{std::string(kHost) + " 60000"});
  EXPECT_FALSE(Try());
  EXPECT_EQ(wakeAt_, now_ + 60s);

  // After the rest one page tries the host; the others wait for its answer.
  now_ += 60s;
  auto trial = Try();
  ASSERT_TRUE(trial);
  EXPECT_FALSE(Try());
  gate_->Done(*trial, {refused});
  // A failed trial rests the host again without telling the user a second time.
  EXPECT_FALSE(Try());
  EXPECT_EQ(wakeAt_, now_ + 60s);
  EXPECT_EQ(rests_.size(), 1U);

  now_ += 60s;
  trial = Try();
  ASSERT_TRUE(trial);
  gate_->Done(*trial, {});
  EXPECT_TRUE(Try());
  EXPECT_TRUE(Try());
}

TEST_F(Gate, AcquireWaitsForAPermitOrTheStop) {
  Make(1);
  auto held = Try();
  ASSERT_TRUE(held);
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(gate_->Acquire(kHost, stop.get_token()));
  gate_->Done(*held, {});
  EXPECT_TRUE(gate_->Acquire(kHost, std::stop_source().get_token()));
}

TEST(HostOfAddress, IsSchemeHostInLowerCaseAndPort) {
  EXPECT_EQ(HostOfAddress("http://WWW.A.test/x.htm"), "http://www.a.test:80");
  EXPECT_EQ(HostOfAddress("http://www.a.test:8080/x.htm"), "http://www.a.test:8080");
  EXPECT_EQ(HostOfAddress("https://www.a.test/"), "https://www.a.test:443");
}

}  // namespace
}  // namespace qorvane::harvest
