#pragma once

// Reading, showing and deleting engines: which rows an engine list holds, how a row becomes
// a Engine, and the cell texts of the lists.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Engine.h"
#include "store/Stores.h"

namespace qorvane::store {

// Which engines an engine list shows.
struct EngineSelection {
  int industryId = 0;
  int regionId = 0;
  bool keywordList = false;
  std::string taskEngineIds;  // TeskEngineId, for the schedule node (region id -2)
};

// Text of a search state; empty for an unknown code.
std::string EngineStateName(int zt);

// "序号" caption of a list row: the 1-based position right-aligned in three characters.
std::string RowCaption(int position);

// "页面数量" cell of an engine in the category or the keyword list.
std::string PageCountCell(const Engine& engine, bool keywordList);

// Engines of a selection, ordered by sort, then name. ComName is deciphered with the
// engine-field key.
std::vector<Engine> LoadEngines(const Stores& stores, const EngineSelection& selection,
                                std::string_view engineFieldKey);

// One engine by id, loaded as for the given list; nullopt when there is no such row.
std::optional<Engine> LoadEngine(const Stores& stores, int id, bool keywordList,
                                 std::string_view engineFieldKey);

// Deletes the engine row; its company records stay. False when no such engine exists.
bool DeleteEngine(const Stores& stores, int id);

// One row of the engine picker ("任务列表").
struct PickerRow {
  int id = 0;
  std::string caption;
  std::string name;
  int resultcount = 0;
  int pagecount = 0;
};
std::vector<PickerRow> LoadEnginePicker(const Stores& stores);

// The engine ids of a comma-joined id text (TeskEngineId); texts that are no number are
// left out.
std::vector<int> ParseIdList(std::string_view ids);
// The comma-joined text of engine ids, as ParseIdList reads it back.
std::string JoinIdList(const std::vector<int>& ids);

}  // namespace qorvane::store
