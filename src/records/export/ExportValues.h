#pragma once

// What every writer does with the values of a row.

#include <cstddef>
#include <string>
#include <vector>

#include "records/export/TableFileWriter.h"

namespace qorvane::records {

// Null: empty; an integer in decimal; a real in the shortest form that reads back the same
// (with a point, whatever the locale); a text as it is.
std::string ExportValueText(const ExportValue& value);

// Throws std::invalid_argument unless the row holds one value per column: a caller's mistake
// that would otherwise shift every later cell.
void RequireRowWidth(const std::vector<ExportValue>& row, std::size_t columnCount);

}  // namespace qorvane::records
