#pragma once

#include <cstdint>

#include "harvest/expr/ExprDateTime.h"

namespace qorvane::harvest {

// Where the functions now and tick take the time from; tests put a fixed clock in.
class ExprClock {
 public:
  virtual ~ExprClock() = default;
  virtual ExprDateTime Now() const = 0;    // the current local date and time
  virtual std::uint32_t Tick() const = 0;  // a millisecond counter that wraps at 32 bits
};

// The system's clocks; stateless, shared by every thread.
const ExprClock& SystemExprClock();

}  // namespace qorvane::harvest
