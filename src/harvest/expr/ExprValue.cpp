/*
 * Converts expression values to result text and to numbers. Text becomes a number through
 * ParseNumberText, which tries a whole number before a real, so "12" stays an integer. ToReal,
 * ToWhole and IsNonZero all go through ToNumber, so they share its rule that text which is not a
 * number throws.
 */
#include "harvest/expr/ExprValue.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "base/Strings.h"
#include "harvest/expr/ExpressionError.h"

namespace qorvane::harvest {
namespace {

// 2^63 is exact as a double while INT64_MAX is not. The range test therefore compares against 2^63
// with "<".
constexpr double kWholeLimit = 9223372036854775808.0;  // 2^63

std::string RealText(double value) {
  if (value == 0) {
    // to_chars would write "-0" for negative zero.
    return "0";  // also for -0
  }
  char text[32];
  // General form with 15 significant digits: 0.1+0.2 prints as "0.3", and 1e20 prints as "1e+20".
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  return {text, result.ptr};
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::optional<ExprNumber> ParseNumberText(std::string_view text) {
  text = text::TrimControl(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars would also take "inf" and "nan", which are no numbers here.
  if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) {
    return std::nullopt;
  }
  const char* const end = text.data() + text.size();
  std::int64_t whole = 0;
  // Because the sign is removed first, "-9223372036854775808" overflows here and becomes a real
  // instead. "1.5" also fails here, since the parse stops at '.'.
  if (const auto parsed = std::from_chars(text.data(), end, whole);
      parsed.ec == std::errc() && parsed.ptr == end) {
    return negative ? -whole : whole;
  }
  double real = 0;
  if (const auto parsed = std::from_chars(text.data(), end, real);
      parsed.ec == std::errc() && parsed.ptr == end) {
    return negative ? -real : real;
  }
  return std::nullopt;
}

}  // namespace

std::string ExprValueText(const ExprValue& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) {
    return std::to_string(*whole);
  }
  if (const auto* real = std::get_if<double>(&value)) {
    return RealText(*real);
  }
  if (const auto* date = std::get_if<ExprDateTime>(&value)) {
    return ExprDateTimeText(*date);
  }
  if (const auto* textValue = std::get_if<std::string>(&value)) {
    return *textValue;
  }
  return {};
}

ExprNumber ToNumber(const ExprValue& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) {
    return *whole;
  }
  if (const auto* real = std::get_if<double>(&value)) {
    return *real;
  }
  if (const auto* date = std::get_if<ExprDateTime>(&value)) {
    return date->days;
  }
  if (const auto* textValue = std::get_if<std::string>(&value)) {
    if (const auto number = ParseNumberText(*textValue)) {
      return *number;
    }
    throw ExpressionError("\"" + *textValue + "\" is not a number");
  }
  // Only the empty value reaches this line, and it counts as 0.
  return std::int64_t{0};
}

double ToReal(const ExprValue& value) {
  const ExprNumber number = ToNumber(value);
  if (const auto* whole = std::get_if<std::int64_t>(&number)) {
    return static_cast<double>(*whole);
  }
  return std::get<double>(number);
}

std::int64_t ToWhole(const ExprValue& value) {
  const ExprNumber number = ToNumber(value);
  if (const auto* whole = std::get_if<std::int64_t>(&number)) {
    return *whole;
  }
  // nearbyint follows the current rounding mode: 2.5 gives 2 and 3.5 gives 4.
  const double rounded = std::nearbyint(std::get<double>(number));
  // The test is written negated so that NaN, which fails every comparison, also throws.
  if (!(rounded >= -kWholeLimit && rounded < kWholeLimit)) {
    throw ExpressionError("Number too large for a whole number");
  }
  return static_cast<std::int64_t>(rounded);
}

bool IsNonZero(const ExprValue& value) {
  const ExprNumber number = ToNumber(value);
  if (const auto* whole = std::get_if<std::int64_t>(&number)) {
    return *whole != 0;
  }
  return std::get<double>(number) != 0;
}

double CheckedReal(double value) {
  if (!std::isfinite(value)) {
    throw ExpressionError("Floating point overflow");
  }
  return value;
}

}  // namespace qorvane::harvest
