/*
 * Gives every writer the same text for each export value and the same check on row width. Null
 * becomes empty, numbers go through std::to_chars so the output does not depend on the locale, and
 * text passes through unchanged.
 */
#include "records/export/ExportValues.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace qorvane::records {
namespace {

template <typename Number>
std::string NumberText(Number number) {
  std::array<char, 32> digits{};
  // Any int64 and the shortest round-trip form of any double fit in 32 characters, so result.ptr
  // marks the end of the digits.
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  return std::string(digits.data(), result.ptr);
}

struct ValueText {
  std::string operator()(std::monostate) const { return {}; }
  std::string operator()(std::int64_t number) const { return NumberText(number); }
  std::string operator()(double number) const { return NumberText(number); }
  std::string operator()(const std::string& text) const { return text; }
};

}  // namespace

std::string ExportValueText(const ExportValue& value) {
  return std::visit(ValueText{}, value);
}

void RequireRowWidth(const std::vector<ExportValue>& row, std::size_t columnCount) {
  if (row.size() != columnCount) {
    throw std::invalid_argument("an export row holds " + std::to_string(row.size()) +
                                " values for " + std::to_string(columnCount) + " columns");
  }
}

}  // namespace qorvane::records
