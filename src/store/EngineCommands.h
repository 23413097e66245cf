#pragma once

// The engine-list commands with their store effects, so that the windows, the headless
// program and the tests run the same steps.

#include "store/CategoryCommands.h"
#include "store/CategoryTree.h"
#include "store/EngineList.h"
#include "store/Stores.h"

namespace qorvane::store {

// Deletes the engine of a list row from the store and the row from the list; the engine's
// company records stay. False when the list has no such row.
bool DeleteEngineRow(const Stores& stores, EngineList& list, int row);

// Files the engine of a list row under the category of the target node. A moved engine
// leaves the list, whose captions become plain positions again; otherwise the list stays.
MoveResult MoveEngineRowToCategory(const Stores& stores, EngineList& list, int row,
                                   const CategoryRecord& target);

}  // namespace qorvane::store
