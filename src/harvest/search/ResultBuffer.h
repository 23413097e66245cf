#pragma once

// The result list of a search: records shown as rows as they arrive, written in batches
// into the company store together with the engines' search progress.

#include <array>
#include <cstddef>
#include <functional>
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

class ResultBuffer {
 public:
  const std::vector<ResultRow>& Rows() const { return rows_; }
  std::size_t Count() const { return rows_.size(); }
  bool IsSaving() const { return saving_; }

  // Adds the k-th record of an extracted page: every field's k-th "^"-separated value.
  void SaveCompany(const Company& company, std::ptrdiff_t k, const std::string& entryAddress,
                   int engineId);

  // Writes the engines' progress (checked rows up to highestPosition) and every row not
  // written yet; the rows stay in the list. A call during a save returns at once.
  void SaveSearchResults(const store::Stores& stores, const store::EngineList& engines,
                         int highestPosition, const Clock& clock, const SaveProgress& progress);

  // Empties the list (the rows must have been saved, or are dropped on purpose).
  void Clear();

 private:
  void SaveEngineProgress(const store::Stores& stores, const store::EngineList& engines,
                          int highestPosition) const;
  void SaveRows(const store::Stores& stores, const Clock& clock, const SaveProgress& progress);

  std::vector<ResultRow> rows_;
  std::size_t savedRows_ = 0;  // rows before this index are in the store already
  bool saving_ = false;
};

// "YYYY-MM-DD HH:MM:00" in local time: the load date of a saved record.
std::string LoadDateText(std::chrono::system_clock::time_point time);

}  // namespace qorvane::harvest
