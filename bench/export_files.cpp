// A million synthetic records of the 24 exported company columns written to each export
// format: the time, and the peak resident memory of the writing (the process's high-water
// mark is reset before each format where the kernel allows it).

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "records/export/TableFileWriter.h"
#include "support/TempDir.h"

namespace {

using namespace qorvane;
using records::CellKind;
using records::ExportValue;

// Kept as int64 so the loop counter, the id cell and the engineid value i % 40 are all int64
// values for ExportValue's integer case.
constexpr std::int64_t kRecords = 1000000;

// Only id and engineid are written as integers; the other 22 columns are text. The order here must
// match the order of the values FillRow puts into a row.
std::vector<records::ExportColumn> Columns() {
  std::vector<records::ExportColumn> columns;
  for (const char* name :
       {"id",      "name",     "lxr",   "zw",  "jyfw", "tel",      "mobile",   "fax",
        "address", "postcode", "email", "url", "jj",   "notefrom", "engineid", "loaddate",
        "cs1",     "cs2",      "cs3",   "cs4", "cs5",  "cs6",      "cs7",      "cs8"}) {
    const std::string column = name;
    // A std::string copy is made so that == compares contents rather than pointers to the
    // literals.
    const CellKind kind =
        column == "id" || column == "engineid" ? CellKind::Integer : CellKind::Text;
    columns.push_back({column, records::ExportCaption(column), kind});
  }
  return columns;
}

// Record i, filled the way harvested records look: short Chinese names and places, a
// longer introduction, a few extra fields empty.
void FillRow(std::int64_t i, std::vector<ExportValue>& row) {
  // Most text cells append n so that no two rows are alike; postcode, the introduction and
  // loaddate are the same in every row.
  const std::string n = std::to_string(i);
  // The values follow the column order: engineid cycles through 0 to 39, cs1 holds text, and the
  // seven empty values fill cs2 to cs8, for 24 in all.
  row = {ExportValue{i},
         ExportValue{"上海某某贸易有限公司" + n},
         ExportValue{"王先生"},
         ExportValue{"经理"},
         ExportValue{"电子元件、五金交电、日用百货的批发与零售"},
         ExportValue{"021-5555" + n},
         ExportValue{"1380000" + n},
         ExportValue{"021-6666" + n},
         ExportValue{"上海市浦东新区某某路" + n + "号"},
         ExportValue{"200120"},
         ExportValue{"sales" + n + "@example.com"},
         ExportValue{"http://www.example.com/company/" + n},
         ExportValue{"本公司成立于二〇〇五年，主营电子元件与五金交电，产品远销海内外，"
                     "欢迎新老客户来电洽谈合作。"},
         ExportValue{"http://directory.example.com/list/" + n + ".html"},
         ExportValue{std::int64_t{i % 40}},
         ExportValue{"2024-05-01 10:20:30"},
         ExportValue{"附加信息"},
         ExportValue{},
         ExportValue{},
         ExportValue{},
         ExportValue{},
         ExportValue{},
         ExportValue{},
         ExportValue{}};
}

// Writing 5 to clear_refs resets VmHWM to the current resident size. If the file cannot be opened,
// the stream fails without an error and the peak carries over from earlier work.
void ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

double PeakMemoryMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // Matches only lines that begin with the key. For "VmHWM:   20480 kB", substr(6) gives "
    // 20480 kB", stod skips the blanks and stops at " kB", and the result is 20480 / 1024 = 20
    // MiB.
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::stod(line.substr(6)) / 1024;
    }
  }
  // No VmHWM line, as on a system without /proc, shows up as 0 MiB.
  return 0;
}

void WriteMillion(benchmark::State& state, const std::string& extension) {
  // The columns are built before the reset, so their memory is not charged to the writer.
  const auto columns = Columns();
  std::vector<ExportValue> row;
  for (auto _ : state) {
    const test::TempDir dir;
    const std::string path = dir.File("export" + extension);
    // Reset before the writer is created, so its construction, the million rows and Finish all
    // count toward the peak.
    ResetPeakMemory();
    // The extension alone chooses the format.
    const auto writer = records::MakeTableFileWriter(*records::FormatOfFile(path), path);
    // The writer is told the record count before the first row.
    writer->Begin(columns, kRecords);
    for (std::int64_t i = 1; i <= kRecords; ++i) {
      FillRow(i, row);
      writer->AddRow(row);
    }
    // The number of entries Finish returns is reported as the file count, and the peak is read
    // only after Finish, so finishing work is included.
    state.counters["files"] = static_cast<double>(writer->Finish().size());
    state.counters["peak_MiB"] = PeakMemoryMiB();
  }
}

// One iteration per format, because a single pass already writes a million rows; times are in
// seconds.
BENCHMARK_CAPTURE(WriteMillion, txt, std::string(".txt"))->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(WriteMillion, csv, std::string(".csv"))->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(WriteMillion, db, std::string(".db"))->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(WriteMillion, xls, std::string(".xls"))->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(WriteMillion, xlsx, std::string(".xlsx"))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
