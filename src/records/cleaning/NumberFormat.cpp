/*
 * Rewrites one telephone or fax value into a layout sample. A mobile number or an empty input
 * passes through; otherwise a pattern reads the area code and number, and they replace the marks
 * in a copy of the layout. Each pattern is built once, on first use.
 */
#include "records/cleaning/NumberFormat.h"

#include <algorithm>

#include "harvest/template/Pattern.h"

namespace qorvane::records {
namespace {

constexpr std::string_view kAreaMark = "10";
constexpr std::string_view kNumberMark = "99996666";

const harvest::Pattern& WithLeadingZero() {
  // Group 2 is the area code after its 0 and group 3 the seven or eight digits; for 010-12345678
  // they are 10 and 12345678.
  static const harvest::Pattern pattern(
      R"((\S*\s*\S*)0([0-9]{2,3})[^0-9]*([0-9]{7,8})(\S*\s*\S*))");
  return pattern;
}

const harvest::Pattern& WithoutLeadingZero() {
  static const harvest::Pattern pattern(
      R"((\S*\s*\S*)([1-2][0-9]{1}|[3-9][0-9]{2})[^0-9]*([0-9]{7,8}$)(\S*\s*\S*))");
  return pattern;
}

// The patterns would read a mobile number as an area code and a seven-digit number.
bool IsMobileNumber(std::string_view value) {
  std::string digits;
  for (const char c : value) {
    if (c != ' ' && c != '-') {
      digits += c;
    }
  }
  // Blanks and dashes are skipped, so 138-1234-5678 counts as mobile.
  return digits.size() == 11 && digits[0] == '1' &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void ReplaceFirst(std::string& text, std::string_view mark, std::string_view by) {
  if (const std::size_t at = text.find(mark); at != std::string::npos) {
    text.replace(at, mark.size(), by);
  }
}

}  // namespace

const std::vector<std::string>& NumberLayouts() {
  static const std::vector<std::string> layouts{
      "01099996666",      "010-99996666",     "(010)99996666",    "010 99996666",
      "+86(010)99996666", "+86-010-99996666", "086(010)99996666", "086-010-99996666",
      "86-10-99996666",   "86 10 99996666"};
  return layouts;
}

std::string FormatNumber(std::string_view value, std::string_view layout) {
  if (value.empty() || layout.empty() || IsMobileNumber(value)) {
    return std::string(value);
  }
  auto groups = WithLeadingZero().FindFirstWithGroups(value);
  if (!groups) {
    groups = WithoutLeadingZero().FindFirstWithGroups(value);
  }
  if (!groups) {
    return std::string(value);
  }
  std::string result(layout);
  // The area code replaces the layout's first 10 before the number replaces its first 99996666;
  // with layout (010)99996666 the example above gives (010)12345678.
  ReplaceFirst(result, kAreaMark, (*groups)[2]);
  ReplaceFirst(result, kNumberMark, (*groups)[3]);
  return result;
}

}  // namespace qorvane::records
