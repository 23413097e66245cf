/*
 * Holds the rows of one engine list in memory and derives their cell texts. The store is read only
 * through LoadEngines and written only by MoveRow, which stores new sort positions. Captions are
 * 1-based positions set by Append and reset by Renumber; Remove does not renumber, so callers
 * follow it with Renumber.
 */
#include "store/EngineList.h"

#include <utility>

namespace qorvane::store {

void EngineList::Load(const Stores& stores, const EngineSelection& selection,
                      std::string_view engineFieldKey, bool clearFirst) {
  std::vector<Engine> engines = LoadEngines(stores, selection, engineFieldKey);
  if (clearFirst) {
    rows_.clear();
  }
  // filling_ is true only during the appends, so selection handlers that check IsFilling skip the
  // rows as they arrive.
  filling_ = true;
  for (Engine& engine : engines) {
    Append(std::move(engine));
  }
  filling_ = false;
}

void EngineList::Append(Engine engine) {
  std::string status = EngineStateName(engine.zt);
  // The caption uses Count() + 1 before the push. Without clearFirst, new rows therefore continue
  // the numbering of the rows already present.
  rows_.push_back({RowCaption(Count() + 1), true, std::move(engine), std::move(status), {}});
}

// Out-of-range rows are ignored. Clearing pageCell makes the page cell come from the new record
// again.
void EngineList::Refresh(int row, Engine engine) {
  if (row >= 0 && row < Count()) {
    rows_[row].status = EngineStateName(engine.zt);
    rows_[row].pageCell.clear();
    rows_[row].engine = std::move(engine);
  }
}

void EngineList::Remove(int row) {
  if (row >= 0 && row < Count()) {
    rows_.erase(rows_.begin() + row);
  }
}

void EngineList::SetAllChecked(bool checked) {
  for (EngineRow& row : rows_) {
    row.checked = checked;
  }
}

std::optional<int> EngineList::FindEngine(int id) const {
  for (int i = 0; i < Count(); ++i) {
    if (rows_[i].engine.ID == id) {
      return i;
    }
  }
  return std::nullopt;
}

std::pair<bool, bool> EngineList::ReorderAllowed(int row) const {
  if (row < 0 || row >= Count()) {
    return {false, false};
  }
  // The first row cannot move up and the last cannot move down; a lone row can do neither.
  return {row > 0, row < Count() - 1};
}

std::optional<int> EngineList::MoveRow(const Stores& stores, int row, bool up) {
  const auto [canUp, canDown] = ReorderAllowed(row);
  if (up ? !canUp : !canDown) {
    return std::nullopt;
  }
  const int other = up ? row - 1 : row + 1;
  // The rows are swapped before the sort values are written, so each engine gets its new 0-based
  // index. For example, moving row 2 up writes sort=1 and sort=2 for the two engines; other rows
  // keep their stored sort.
  std::swap(rows_[row], rows_[other]);
  Renumber();
  for (const int position : {row, other}) {
    stores.ExecSQL(StoreId::Engine, "update engine set sort=" + std::to_string(position) +
                                        " where id=" + std::to_string(rows_[position].engine.ID));
  }
  return other;
}

void EngineList::Renumber() {
  for (int i = 0; i < Count(); ++i) {
    rows_[i].caption = RowCaption(i + 1);
  }
}

std::string EngineList::CellText(int row, EngineColumn column) const {
  // at throws for a bad row, unlike Refresh and Remove, which ignore one.
  const EngineRow& entry = rows_.at(row);
  switch (column) {
    case EngineColumn::Number:
      return entry.caption;
    case EngineColumn::Name:
      return entry.engine.NAME;
    case EngineColumn::State:
      return entry.status;
    case EngineColumn::ResultCount:
      return std::to_string(entry.engine.resultcount);
    case EngineColumn::PageCount:
      // A search's own page text takes precedence over the record's.
      return entry.pageCell.empty() ? PageCountCell(entry.engine, keywordList_) : entry.pageCell;
  }
  return {};
}

}  // namespace qorvane::store
