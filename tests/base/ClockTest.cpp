/*
 * Checks that Clock::LocalNow turns the instant a clock reports into wall time in the process's
 * current zone, keeping the milliseconds. A subclass pins Now to a fixed instant, and a scoped
 * guard swaps the TZ variable for each case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "base/Clock.h"

namespace qorvane {
namespace {

// Overrides only Now, so only LocalNow's conversion is under test; a default time is the system
// clock's epoch.
class FixedClock : public Clock {
 public:
  std::chrono::system_clock::time_point Now() const override { return time; }
  std::chrono::system_clock::time_point time{};
};

// Sets the process's time zone for one test and puts the old one back.
class TimeZone {
 public:
  // tzset after setenv makes the C library read TZ again; without it, the new zone would not take
  // effect for the conversion.
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      old_ = old;
    }
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  // Puts back the earlier TZ, or removes it if none was set, so later tests see the zone they
  // started with.
  ~TimeZone() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(Clock, LocalNowReadsNowInTheLocalZoneKeepingTheMilliseconds) {
  using namespace std::chrono;
  FixedClock clock;
  clock.time = sys_days{year{2024} / 12 / 31} + hours(20) + minutes(5) + milliseconds(250);
  struct Case {
    const char* zone;
    local_time<milliseconds> expected;
  };
  // POSIX TZ offsets count hours west of UTC: JST-9 is nine hours ahead, so 20:05 UTC on Dec 31 is
  // 05:05 on Jan 1; EST5 is five hours behind, giving 15:05.
  const Case cases[] = {
      {"UTC0", local_days{year{2024} / 12 / 31} + hours(20) + minutes(5) + milliseconds(250)},
      // Across midnight, the month and the year.
      {"JST-9", local_days{year{2025} / 1 / 1} + hours(5) + minutes(5) + milliseconds(250)},
      {"EST5", local_days{year{2024} / 12 / 31} + hours(15) + minutes(5) + milliseconds(250)},
  };
  for (const Case& c : cases) {
    const TimeZone zone(c.zone);
    EXPECT_EQ(clock.LocalNow(), c.expected) << c.zone;
  }
}

}  // namespace
}  // namespace qorvane
