/*
 * Converts between local times and ExprDateTime's day count. ExprDateTimeFromLocal divides the
 * milliseconds since the epoch by a day's milliseconds. ExprDateTimeText range-checks a count,
 * rounds it to whole milliseconds, truncates to seconds and formats the result with DateTimeText.
 */
#include "harvest/expr/ExprDateTime.h"

#include <cmath>

#include "base/Clock.h"
#include "harvest/expr/ExpressionError.h"

namespace qorvane::harvest {
namespace {

using std::chrono::days;
using std::chrono::local_days;
using std::chrono::milliseconds;

// Day 0: 1899-12-31 00:00 gives 1.0, and noon on that day gives 1.5.
constexpr local_days kEpoch{std::chrono::year{1899} / 12 / 30};
constexpr double kMillisecondsPerDay = 86'400'000.0;
// Year 1 lies before the epoch, so kFirstDay is negative; kEndDay, the first day of year 10000, is
// the exclusive upper bound.
constexpr double kFirstDay = (local_days{std::chrono::year{1} / 1 / 1} - kEpoch).count();
constexpr double kEndDay = (local_days{std::chrono::year{10000} / 1 / 1} - kEpoch).count();

}  // namespace

ExprDateTime ExprDateTimeFromLocal(std::chrono::local_time<milliseconds> time) {
  return {static_cast<double>((time - kEpoch).count()) / kMillisecondsPerDay};
}

std::string ExprDateTimeText(ExprDateTime value) {
  // The range check also keeps the conversion to whole milliseconds defined.
  if (!(value.days >= kFirstDay && value.days < kEndDay)) {
    throw ExpressionError("Date-time value out of range");
  }
  // Rounds to the nearest millisecond, then floor drops the fraction of a second: 1.5 formats as
  // 1899-12-31 12:00:00.
  const auto time = kEpoch + milliseconds(std::llround(value.days * kMillisecondsPerDay));
  return DateTimeText(std::chrono::floor<std::chrono::seconds>(time));
}

}  // namespace qorvane::harvest
