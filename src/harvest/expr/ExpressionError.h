#pragma once

#include <stdexcept>

namespace qorvane::harvest {

// Raised for an expression that cannot be compiled or evaluated (syntax, division by zero,
// a text that reads as no number, limits); the caller treats the page it prepares as failed.
class ExpressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace qorvane::harvest
