/*
 * Applies an engine-list command to both the store and the EngineList. The row index is checked
 * first, so an out-of-range row changes neither.
 */
#include "store/EngineCommands.h"

#include "store/EngineCatalogue.h"

namespace qorvane::store {
namespace {

bool HasRow(const EngineList& list, int row) {
  return row >= 0 && row < list.Count();
}

int EngineIdOfRow(const EngineList& list, int row) {
  return list.Rows()[static_cast<std::size_t>(row)].engine.ID;
}

}  // namespace

bool DeleteEngineRow(const Stores& stores, EngineList& list, int row) {
  if (!HasRow(list, row)) {
    return false;
  }
  // DeleteEngine's result is not checked: the row leaves the list even if the store had no such
  // engine. Renumber then restores position captions.
  DeleteEngine(stores, EngineIdOfRow(list, row));
  list.Remove(row);
  list.Renumber();
  return true;
}

MoveResult MoveEngineRowToCategory(const Stores& stores, EngineList& list, int row,
                                   const CategoryRecord& target) {
  if (!HasRow(list, row)) {
    return MoveResult::NotFound;
  }
  const MoveResult result = MoveEngineToCategory(stores, EngineIdOfRow(list, row), target);
  // Only a Moved result drops the row. Any other result leaves the list and its captions as they
  // were.
  if (result == MoveResult::Moved) {
    list.Remove(row);
    list.Renumber();
  }
  return result;
}

}  // namespace qorvane::store
