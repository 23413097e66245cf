#pragma once

// Time comes from an injectable clock, so elapsed times, load dates, schedules and the
// expression functions now and tick can be tested without sleeping.

#include <chrono>
#include <string>

namespace qorvane {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::system_clock::time_point Now() const = 0;
  // Now() as the local time zone reads it, to the millisecond.
  virtual std::chrono::local_time<std::chrono::milliseconds> LocalNow() const;
  // A monotonic time for counters that must never step back.
  virtual std::chrono::steady_clock::time_point SteadyNow() const {
    return std::chrono::steady_clock::now();
  }
};

class SystemClock : public Clock {
 public:
  std::chrono::system_clock::time_point Now() const override {
    return std::chrono::system_clock::now();
  }
  static const SystemClock& Instance() {
    static const SystemClock clock;
    return clock;
  }
};

// A moment as the local time zone reads it, to the millisecond.
std::chrono::local_time<std::chrono::milliseconds> ToLocalTime(
    std::chrono::system_clock::time_point now);

// A local time as the stores write date-times: "YYYY-MM-DD HH:MM:SS".
std::string DateTimeText(std::chrono::local_time<std::chrono::seconds> time);
// A moment's local time to the second, as DateTimeText writes it.
std::string LocalTimeText(std::chrono::system_clock::time_point time);
std::string LocalTimeText(const Clock& clock);

}  // namespace qorvane
