#pragma once

// Writing a table of records into a file of one of the export formats, one row at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qorvane::records {

enum class CellKind { Integer, Real, Text };

struct ExportColumn {
  std::string column;   // cominfo column name
  std::string caption;  // header caption
  CellKind kind = CellKind::Text;
};

// One value of a row: null, an integer, a real or a text (UTF-8).
using ExportValue = std::variant<std::monostate, std::int64_t, double, std::string>;

class ExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes rows into one file format. Nothing shows under the target name until Finish: the
// data goes to a temporary file beside it (same folder, mode 0600, then the usual mode of a
// user file) that Finish renames into place; a writer destroyed without Finish removes its
// temporary files. Errors throw ExportError with a message fit for the user (file name and
// reason).
class TableFileWriter {
 public:
  virtual ~TableFileWriter() = default;
  // recordCount: how many rows will come (known from a count beforehand; the .xls writer
  // needs it to name its part files).
  virtual void Begin(const std::vector<ExportColumn>& columns, std::int64_t recordCount) = 0;
  // A row holds one value per column.
  virtual void AddRow(const std::vector<ExportValue>& row) = 0;
  // Returns the files written, in order.
  virtual std::vector<std::string> Finish() = 0;
};

enum class ExportFormat { Xls, Xlsx, Csv, Db, Txt };

// From the file name's extension, without regard to letter case; nullopt for any other.
std::optional<ExportFormat> FormatOfFile(std::string_view path);

std::unique_ptr<TableFileWriter> MakeTableFileWriter(ExportFormat format, const std::string& path);

// The caption of a cominfo column in exported headers; any column without one of its own is
// captioned by its name in lower case.
std::string ExportCaption(std::string_view column);

// The old spreadsheet format addresses rows with 16 bits: larger exports go into part files.
inline constexpr std::int64_t kRecordsPerXlsFile = 60000;

}  // namespace qorvane::records
