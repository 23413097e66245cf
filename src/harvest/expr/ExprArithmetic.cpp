/*
 * Implements the expression operators on ExprValue. Add, subtract and multiply share Apply, which
 * tries exact 64-bit arithmetic and falls back to doubles passed through CheckedReal when an
 * operand is not whole or the result overflows. ExprAdd and ExprCompare first ask TextOperands
 * whether to join or compare texts instead of numbers. ExprAdd and ExprSubtract rebuild a
 * date-time from the numeric result when a date-time operand asks for it. Division, whole division
 * and modulo reject a zero divisor before dividing.
 */
#include "harvest/expr/ExprArithmetic.h"

#include <cmath>
#include <limits>

#include "harvest/expr/ExpressionError.h"

namespace qorvane::harvest {
namespace {

enum class Operation { Add, Subtract, Multiply };

// True only when at least one side is text and neither side is anything other than text or the
// empty value, so text plus empty joins while text plus a number goes the numeric way.
bool TextOperands(const ExprValue& a, const ExprValue& b) {
  return (IsTextValue(a) || IsTextValue(b)) && (IsTextValue(a) || IsEmptyValue(a)) &&
         (IsTextValue(b) || IsEmptyValue(b));
}

// Example: Add of INT64_MAX and 1 sets overflow in the builtin, so the sum is recomputed from
// ToReal as a double instead of wrapping.
ExprValue Apply(Operation operation, const ExprValue& a, const ExprValue& b) {
  const ExprNumber x = ToNumber(a);
  const ExprNumber y = ToNumber(b);
  const auto* wholeX = std::get_if<std::int64_t>(&x);
  const auto* wholeY = std::get_if<std::int64_t>(&y);
  if (wholeX != nullptr && wholeY != nullptr) {
    std::int64_t result = 0;
    bool overflow = false;
    switch (operation) {
      case Operation::Add:
        // Each builtin stores the wrapped result and returns true on overflow; the stored result
        // is used only when it returned false.
        overflow = __builtin_add_overflow(*wholeX, *wholeY, &result);
        break;
      case Operation::Subtract:
        overflow = __builtin_sub_overflow(*wholeX, *wholeY, &result);
        break;
      case Operation::Multiply:
        overflow = __builtin_mul_overflow(*wholeX, *wholeY, &result);
        break;
    }
    if (!overflow) {
      return result;
    }
  }
  // Reached when either operand is a real or the whole-number operation overflowed.
  const double realX = ToReal(a);
  const double realY = ToReal(b);
  switch (operation) {
    case Operation::Add:
      return CheckedReal(realX + realY);
    case Operation::Subtract:
      return CheckedReal(realX - realY);
    // Multiply leaves the switch so that the function ends in a return on every path.
    case Operation::Multiply:
      break;
  }
  return CheckedReal(realX * realY);
}

ExprValue AsDateTime(const ExprValue& number) {
  return ExprDateTime{ToReal(number)};
}

}  // namespace

ExprValue ExprAdd(const ExprValue& a, const ExprValue& b) {
  if (TextOperands(a, b)) {
    std::string joined = ExprValueText(a);
    AppendExprText(joined, b);
    return joined;
  }
  const ExprValue sum = Apply(Operation::Add, a, b);
  // A date-time on either side makes the sum a date-time, rebuilt from the numeric sum by
  // AsDateTime.
  return IsDateTimeValue(a) || IsDateTimeValue(b) ? AsDateTime(sum) : sum;
}

ExprValue ExprSubtract(const ExprValue& a, const ExprValue& b) {
  const ExprValue difference = Apply(Operation::Subtract, a, b);
  // Only a date-time minus something that is not a date-time stays a date-time; the difference of
  // two date-times is left a plain number.
  return IsDateTimeValue(a) && !IsDateTimeValue(b) ? AsDateTime(difference) : difference;
}

ExprValue ExprMultiply(const ExprValue& a, const ExprValue& b) {
  return Apply(Operation::Multiply, a, b);
}

// Always divides as reals, so 7 / 2 gives 3.5; the zero divisor is caught before the division.
ExprValue ExprDivide(const ExprValue& a, const ExprValue& b) {
  const double dividend = ToReal(a);
  const double divisor = ToReal(b);
  if (divisor == 0) {
    throw ExpressionError("Division by zero");
  }
  return CheckedReal(dividend / divisor);
}

ExprValue ExprIntDivide(const ExprValue& a, const ExprValue& b) {
  const std::int64_t dividend = ToWhole(a);
  const std::int64_t divisor = ToWhole(b);
  if (divisor == 0) {
    throw ExpressionError("Division by zero");
  }
  // INT64_MIN divided by -1 would be 2^63, which no int64 holds, so that one case is answered as a
  // real.
  if (dividend == std::numeric_limits<std::int64_t>::min() && divisor == -1) {
    return -static_cast<double>(dividend);
  }
  // C++ whole division truncates toward zero: -7 divided by 2 gives -3.
  return dividend / divisor;
}

ExprValue ExprModulo(const ExprValue& a, const ExprValue& b) {
  const std::int64_t dividend = ToWhole(a);
  const std::int64_t divisor = ToWhole(b);
  if (divisor == 0) {
    throw ExpressionError("Division by zero");
  }
  // Any number modulo -1 is 0; answering it directly avoids INT64_MIN % -1, which overflows.
  // Otherwise the sign follows the dividend: -7 mod 2 gives -1.
  return divisor == -1 ? std::int64_t{0} : dividend % divisor;
}

ExprValue ExprNegate(const ExprValue& a) {
  // Negation is 0 minus the operand, so negating INT64_MIN overflows in Apply and continues as a
  // real.
  return Apply(Operation::Subtract, std::int64_t{0}, a);
}

ExprValue ExprUnaryPlus(const ExprValue& a) {
  const ExprNumber number = ToNumber(a);
  // Visiting lets one sign test serve both alternatives of ExprNumber.
  const bool negative = std::visit([](auto value) { return value < 0; }, number);
  // A non-negative operand comes back as its number, so a numeric text turns into a number here.
  return negative ? ExprNegate(a) : std::visit([](auto value) { return ExprValue(value); }, number);
}

int ExprCompare(const ExprValue& a, const ExprValue& b) {
  if (TextOperands(a, b)) {
    // std::string::compare may return any negative or positive value, not only -1 and 1.
    return ExprValueText(a).compare(ExprValueText(b));
  }
  const ExprNumber x = ToNumber(a);
  const ExprNumber y = ToNumber(b);
  const auto* wholeX = std::get_if<std::int64_t>(&x);
  const auto* wholeY = std::get_if<std::int64_t>(&y);
  // Two whole numbers compare exactly, without passing through double, where values above 2^53
  // could become equal.
  if (wholeX != nullptr && wholeY != nullptr) {
    return *wholeX < *wholeY ? -1 : (*wholeX > *wholeY ? 1 : 0);
  }
  const double realX = ToReal(a);
  const double realY = ToReal(b);
  return realX < realY ? -1 : (realX > realY ? 1 : 0);
}

void AppendExprText(std::string& text, const ExprValue& value) {
  const std::string addition = ExprValueText(value);
  // Checked before appending, so text never grows past kMaxExprTextBytes.
  if (text.size() + addition.size() > kMaxExprTextBytes) {
    throw ExpressionError("Text result too long");
  }
  text += addition;
}

}  // namespace qorvane::harvest
