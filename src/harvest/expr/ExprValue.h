#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "harvest/expr/ExprDateTime.h"

namespace qorvane::harvest {

// A value of the expression language: empty, whole number, real, date-time or text.
// Comparisons and logic give the whole numbers 1 and 0.
using ExprValue = std::variant<std::monostate, std::int64_t, double, ExprDateTime, std::string>;

// The numeric form a value takes in arithmetic.
using ExprNumber = std::variant<std::int64_t, double>;

inline bool IsEmptyValue(const ExprValue& value) {
  return std::holds_alternative<std::monostate>(value);
}
inline bool IsTextValue(const ExprValue& value) {
  return std::holds_alternative<std::string>(value);
}
inline bool IsDateTimeValue(const ExprValue& value) {
  return std::holds_alternative<ExprDateTime>(value);
}
inline ExprValue TruthValue(bool condition) {
  return std::int64_t{condition ? 1 : 0};
}

// The result text: empty for the empty value, integers in decimal, reals in the shortest
// general form with up to 15 significant digits and ".", date-times as ExprDateTimeText.
std::string ExprValueText(const ExprValue& value);

// The empty value counts as 0 and a date-time as its day number; a text must read as a
// number (blanks around it allowed), otherwise ExpressionError.
ExprNumber ToNumber(const ExprValue& value);
double ToReal(const ExprValue& value);
// Rounded to the nearest whole number (ties to even); ExpressionError when out of range.
std::int64_t ToWhole(const ExprValue& value);
bool IsNonZero(const ExprValue& value);

// A real result; an overflow to infinity is an error rather than a value.
double CheckedReal(double value);

}  // namespace qorvane::harvest
