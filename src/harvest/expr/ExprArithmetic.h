#pragma once

#include <string>

#include "harvest/expr/ExprValue.h"

namespace qorvane::harvest {

// The operators of the expression language on values. Whole numbers that overflow 64 bits
// continue as reals; division by zero and texts that read as no number raise
// ExpressionError.

// Joins two texts (an empty value counting as empty text); otherwise adds numbers. A
// date-time plus a number stays a date-time.
ExprValue ExprAdd(const ExprValue& a, const ExprValue& b);
// A date-time minus a number stays a date-time.
ExprValue ExprSubtract(const ExprValue& a, const ExprValue& b);
ExprValue ExprMultiply(const ExprValue& a, const ExprValue& b);
ExprValue ExprDivide(const ExprValue& a, const ExprValue& b);     // as reals
ExprValue ExprIntDivide(const ExprValue& a, const ExprValue& b);  // as whole numbers
ExprValue ExprModulo(const ExprValue& a, const ExprValue& b);
ExprValue ExprNegate(const ExprValue& a);
// The absolute value: a negative operand is negated, any other is kept as a number.
ExprValue ExprUnaryPlus(const ExprValue& a);

// Below, equal or above zero. Two texts (or a text and the empty value) compare byte-wise,
// anything else as numbers.
int ExprCompare(const ExprValue& a, const ExprValue& b);

// Appends the text form of value to text; texts are capped so that repeated joining cannot
// exhaust memory.
void AppendExprText(std::string& text, const ExprValue& value);
inline constexpr std::size_t kMaxExprTextBytes = 65536;

}  // namespace qorvane::harvest
