#pragma once

#include <chrono>
#include <string>

namespace qorvane::harvest {

// A local date and time as the evaluator holds it: days since 1899-12-30 00:00, the fraction
// being the time of day, so that adding 1 gives the same time on the next day.
struct ExprDateTime {
  double days = 0;
};

ExprDateTime ExprDateTimeFromLocal(std::chrono::local_time<std::chrono::milliseconds> time);

// "YYYY-MM-DD hh:mm:ss"; throws ExpressionError outside the years 1 to 9999.
std::string ExprDateTimeText(ExprDateTime value);

}  // namespace qorvane::harvest
