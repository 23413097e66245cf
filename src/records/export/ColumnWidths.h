#pragma once

// Column widths fitted to the content of a spreadsheet, tracked as the rows stream by: the
// widest value of each column in characters, a wide (CJK) character counting as two.

#include <cstddef>
#include <string_view>
#include <vector>

namespace qorvane::records {

// The width of a UTF-8 text in character cells; control characters take none.
std::size_t DisplayWidth(std::string_view utf8);

class ColumnWidths {
 public:
  explicit ColumnWidths(std::size_t columnCount) : widest_(columnCount, 0) {}

  void Add(std::size_t column, std::string_view utf8);
  // The width to give the column: its widest value and a little room for the filter button,
  // at most kMaxWidth.
  double Width(std::size_t column) const;

  static constexpr double kMaxWidth = 60;

 private:
  std::vector<std::size_t> widest_;
};

}  // namespace qorvane::records
