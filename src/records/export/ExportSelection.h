#pragma once

// Which stored records and which of their columns an export writes, and the export itself:
// the records streamed in id order into a file writer, then stamped as exported.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "records/RecordSource.h"
#include "records/export/TableFileWriter.h"
#include "store/Stores.h"

namespace qorvane::records {

// The category the main window had selected: an industry id > 0 or a region id > 0 names
// it; both -1 stand for the keyword engines; anything else names none.
struct CategoryPreset {
  std::int64_t industryId = 0;
  std::int64_t regionId = 0;
};

enum class ExportEngines {
  All,
  Category,  // the engines of the category preset, and records of no engine (id 0)
  Chosen,    // the engine ids given (the current engine is one of them)
  Query,     // the records meeting a query instead of any engine choice
};

enum class ExportTime {
  All,
  NeverExported,  // "最新数据"
  LoadedToday,    // "当天搜索数据"
};

struct ExportSelection {
  ExportEngines engines = ExportEngines::All;
  CategoryPreset category{};
  std::vector<std::int64_t> engineIds{};
  RecordQuery query{};
  ExportTime time = ExportTime::All;
  std::string today{};  // "YYYY-MM-DD", read for LoadedToday
};

// How many records the selection holds. Throws std::invalid_argument for a bad query or a
// today that is no day, store::StoreError when a store fails.
std::int64_t CountSelection(const store::Stores& stores, const ExportSelection& selection);

// Called after each written record with the count written so far and the total.
using ExportProgress = std::function<void(std::int64_t written, std::int64_t total)>;

struct ExportOutcome {
  std::vector<std::string> files;  // as the writer named them
  std::int64_t recordCount = 0;
};

// Writes the selected records, in id order, through the writer and finishes it; once the
// files are in place, stamps LastExport (local time of the clock) on exactly the records
// written. A failed export stamps nothing. Throws ExportError from the writer, and as
// CountSelection.
ExportOutcome WriteSelection(const store::Stores& stores, const ExportSelection& selection,
                             const std::vector<ExportColumn>& columns, TableFileWriter& writer,
                             const ExportProgress& progress,
                             const Clock& clock = SystemClock::Instance());

}  // namespace qorvane::records
