/*
 * Supplies a table of awkward values, writes it through the writer that the path's extension
 * selects, and reads spreadsheets back through a Python reader run as a child process. ReadSheet
 * expects the reader's output to begin with a word and a row count, then that many tab-separated
 * rows. In a row, each field is 'e' for empty, 'n' and a number, or another letter and hex-encoded
 * text; lines after the rows are kept as extras. Cells become the same 'n:' and 's:' strings that
 * NumberCell and TextCell build, so tests compare plain strings.
 */
#include "records/export/ExportTable.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/ChildProcess.h"

namespace qorvane::records::test {
namespace {

std::string FromHex(std::string_view hex) {
  std::string bytes;
  // Each pair of hex digits becomes one byte; an odd digit left at the end is ignored.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

std::string CellOfReader(std::string_view field) {
  if (field == "e") {
    return "e";
  }
  // The number is parsed and formatted again by NumberCell, so the reader's spelling of it does
  // not matter.
  if (field.front() == 'n') {
    return NumberCell(std::stod(std::string(field.substr(1))));
  }
  return TextCell(FromHex(field.substr(1)));
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  std::string field;
  while (std::getline(stream, field, '\t')) {
    fields.push_back(field);
  }
  return fields;
}

}  // namespace

std::vector<ExportColumn> AwkwardColumns() {
  return {
      {"id", ExportCaption("id"), CellKind::Integer},
      {"name", ExportCaption("name"), CellKind::Text},
      {"jj", ExportCaption("jj"), CellKind::Text},
      {"score", ExportCaption("score"), CellKind::Real},
      {"big", ExportCaption("big"), CellKind::Integer},
      {"tel", ExportCaption("tel"), CellKind::Text},
  };
}

std::vector<std::vector<ExportValue>> AwkwardRows() {
  using V = ExportValue;
  return {
      {V{std::int64_t{1}}, V{"北京喆晟科技有限公司"}, V{"第一行\r\n第二行"}, V{2.5},
       V{std::int64_t{1000000000000}}, V{"010-1234,5678"}},
      {V{std::int64_t{-5}}, V{"say \"hi\""}, V{"tab\there"}, V{}, V{std::int64_t{536870912}}, V{}},
      {V{}, V{"😀 笑脸"}, V{"a,b\nc"}, V{-0.125}, V{std::int64_t{-536870912}}, V{""}},
  };
}

std::vector<std::string> WriteTable(const std::string& path,
                                    const std::vector<ExportColumn>& columns,
                                    const std::vector<std::vector<ExportValue>>& rows) {
  // The path's extension must name a known format.
  const auto writer = MakeTableFileWriter(*FormatOfFile(path), path);
  writer->Begin(columns, static_cast<std::int64_t>(rows.size()));
  for (const auto& row : rows) {
    writer->AddRow(row);
  }
  // Finish returns the paths of the files written.
  return writer->Finish();
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SheetContent ReadSheet(const std::string& path, const std::string& outputFile) {
  // The reader's output goes to outputFile and is read whole after the reader exits.
  qorvane::test::ChildProcess reader(QORVANE_PYTHON, {QORVANE_EXPORT_READER, path}, {}, outputFile);
  const int status = reader.Wait();
  std::istringstream output(ReadBytes(outputFile));
  SheetContent content;
  if (status != 0) {
    ADD_FAILURE() << "the reader failed on " << path << ":\n" << output.str();
    return content;
  }
  std::string line;
  std::getline(output, line);
  std::istringstream size(line);
  std::string word;
  std::size_t rows = 0;
  // The first line is a word followed by the number of rows after it.
  size >> word >> rows;
  // Stops early if the output has fewer lines than the count announced.
  for (std::size_t r = 0; r < rows && std::getline(output, line); ++r) {
    std::vector<std::string> cells;
    for (const std::string& field : SplitTabs(line)) {
      cells.push_back(CellOfReader(field));
    }
    content.cells.push_back(cells);
  }
  while (std::getline(output, line)) {
    content.extras.push_back(line);
  }
  return content;
}

std::string NumberCell(double number) {
  std::array<char, 32> digits{};
  // to_chars without a format gives the shortest text that reads back as the same double, e.g. 2.5
  // gives "n:2.5" and -0.125 gives "n:-0.125".
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  return "n:" + std::string(digits.data(), result.ptr);
}

std::string TextCell(const std::string& text) {
  return "s:" + text;
}

}  // namespace qorvane::records::test
