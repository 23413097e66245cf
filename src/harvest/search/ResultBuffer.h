#pragma once

// The result list of a search: records shown as rows as they arrive, written in batches
// into the company store together with the engines' search progress.

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "harvest/search/SearchObserver.h"
#include "harvest/template/Company.h"
#include "store/EngineList.h"
#include "store/Stores.h"

namespace qorvane::harvest {

enum ResultColumn : int {
  kColNumber = 0,  // "序号"
  kColName,
  kColTel,
  kColFax,
  kColAddress,
  kColPostcode,
  kColContact,
  kColTitle,
  kColMobile,
  kColBusiness,
  kColEmail,
  kColHomePage,
  kColIntro,
  kColSource,
  kColEngineId,
  kColRecordId,
  kColExtra1,  // "附加1" … "附加8" follow
  kResultColumnCount = kColExtra1 + 8,
};

// Captions of the result list's columns, "序号" first.
const std::array<std::string, kResultColumnCount>& ResultColumnCaptions();

struct ResultRow {
  std::array<std::string, kResultColumnCount> cells;
};

// What a save reports while it runs: its stages and the rows it writes.
struct SaveProgress {
  std::function<void(SaveStage stage)> stage;
  std::function<void(std::size_t total)> begin;
  std::function<void()> step;
  std::function<void()> end;
};

// The rows of one engine a save stored: records new to the store, and records it already
// held (same engine, source page and name, or an older store's cut of the name and source
// page) that were refreshed.
struct StoredCounts {
  int added = 0;
  int refreshed = 0;
};

// What a save did. A failed save stored nothing and wrote no progress.
struct SaveOutcome {
  bool failed = false;
  std::string failure;                         // why the rows could not be stored
  std::map<int, StoredCounts> storedByEngine;  // engine id -> its rows stored

  int StoredRows() const;
};

class ResultBuffer {
 public:
  const std::vector<ResultRow>& Rows() const { return rows_; }
  std::size_t Count() const { return rows_.size(); }
  // Rows in the list the store does not hold yet.
  std::size_t UnstoredCount() const { return rows_.size() - savedRows_; }
  bool IsSaving() const { return saving_; }

  // Adds the k-th record of an extracted page: every field's k-th "^"-separated value.
  void SaveCompany(const Company& company, std::ptrdiff_t k, const std::string& entryAddress,
                   int engineId);

  // Stores every row not stored yet in one transaction, refreshing a record the store holds
  // already (also one stored under the old cuts of its name and source page, which gets
  // them whole), then sets the records count of each engine that got rows to what the store
  // holds of it, then writes the engines' progress (checked rows up to highestPosition).
  // Progress is written only after its rows are committed, so a crash in between never
  // marks a list page done whose records are lost. The rows stay in the list. A call
  // during a save returns at once and stores nothing.
  SaveOutcome SaveSearchResults(const store::Stores& stores, store::EngineList& engines,
                                int highestPosition, const Clock& clock,
                                const SaveProgress& progress);

  // Empties the list (the rows must have been saved, or are dropped on purpose).
  void Clear();

 private:
  void SaveEngineProgress(const store::Stores& stores, const store::EngineList& engines,
                          int highestPosition) const;
  SaveOutcome StoreRows(const store::Stores& stores, const Clock& clock,
                        const SaveProgress& progress);

  std::vector<ResultRow> rows_;
  std::size_t savedRows_ = 0;  // rows before this index are in the store already
  bool saving_ = false;
};

// "YYYY-MM-DD HH:MM:00" in local time: the load date of a new record and the date a
// record was last seen.
std::string LoadDateText(std::chrono::system_clock::time_point time);

}  // namespace qorvane::harvest
