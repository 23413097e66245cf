/*
 * Supplies the system implementation of ExprClock. Now reads the wall clock, splits it into local
 * calendar fields with localtime_r, rebuilds a local time with the milliseconds of the current
 * second and turns it into a day count with ExprDateTimeFromLocal. Tick truncates the steady
 * clock's milliseconds to 32 bits, and SystemExprClock hands out one shared instance.
 */
#include "harvest/expr/ExprClock.h"

#include <chrono>
#include <ctime>

namespace qorvane::harvest {
namespace {

class SystemClock final : public ExprClock {
 public:
  ExprDateTime Now() const override {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t epochSeconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&epochSeconds, &local);
    // to_time_t drops the fraction of a second, so it is taken here: at 12:00:03.457 this gives
    // 457 ms.
    const auto sinceSecond = floor<milliseconds>(now) - floor<seconds>(now);
    // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1.
    const local_days date{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    return ExprDateTimeFromLocal(date + hours(local.tm_hour) + minutes(local.tm_min) +
                                 seconds(local.tm_sec) + sinceSecond);
  }

  std::uint32_t Tick() const override {
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the counter wraps about every 49.7 days.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
  }
};

}  // namespace

const ExprClock& SystemExprClock() {
  // A function-local static is initialized once, and that initialization is thread-safe in C++11
  // and later.
  static const SystemClock clock;
  return clock;
}

}  // namespace qorvane::harvest
