#pragma once

// A small table of awkward values every export format must carry, and ways to read the
// written files back.

#include <string>
#include <vector>

#include "records/export/TableFileWriter.h"

namespace qorvane::records::test {

// id (integer), name and jj (texts), score (real), big (integer), tel (text). The values hold
// Chinese, a character CP936 lacks (an emoji), quotes, commas, line breaks, a tab, nulls, −5,
// integers on both sides of the RK range and one beyond a double's exact range.
std::vector<ExportColumn> AwkwardColumns();
std::vector<std::vector<ExportValue>> AwkwardRows();

// Writes the rows through a writer for the path's format; returns the files written.
std::vector<std::string> WriteTable(const std::string& path,
                                    const std::vector<ExportColumn>& columns,
                                    const std::vector<std::vector<ExportValue>>& rows);

std::string ReadBytes(const std::string& path);

// A spreadsheet's cells as a real reader sees them (xlrd for .xls, openpyxl for .xlsx): "e"
// for an empty cell, "n:" and the number, "s:" and the text.
struct SheetContent {
  std::vector<std::vector<std::string>> cells;
  std::vector<std::string> extras;  // the reader's lines after the cells (.xlsx layout)
};
SheetContent ReadSheet(const std::string& path, const std::string& outputFile);

// A value as ReadSheet shows it.
std::string NumberCell(double number);
std::string TextCell(const std::string& text);

}  // namespace qorvane::records::test
