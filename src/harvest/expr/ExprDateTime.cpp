#include "harvest/expr/ExprDateTime.h"

#include <cmath>
#include <cstdio>

#include "harvest/expr/ExpressionError.h"

namespace qorvane::harvest {
namespace {

using std::chrono::days;
using std::chrono::local_days;
using std::chrono::milliseconds;

constexpr local_days kEpoch{std::chrono::year{1899} / 12 / 30};
constexpr double kMillisecondsPerDay = 86'400'000.0;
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
  const auto time = kEpoch + milliseconds(std::llround(value.days * kMillisecondsPerDay));
  const auto day = std::chrono::floor<days>(time);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(time - day)};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

}  // namespace qorvane::harvest
