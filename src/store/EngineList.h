#pragma once

// The rows of one engine list (category engines or keyword engines), without any window:
// each row carries its caption, its check state and its engine record. The windows show it
// and the search works on its records.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Engine.h"
#include "store/EngineCatalogue.h"
#include "store/Stores.h"

namespace qorvane::store {

enum class EngineColumn { Number, Name, State, ResultCount, PageCount };

struct EngineRow {
  std::string caption;
  bool checked = true;
  Engine engine;
  // The "搜索状态" cell: the state's name when loaded; a search writes its own texts here.
  std::string status;
  // The "页面数量" cell as a search shows it (the page begun last); empty: from the record.
  std::string pageCell;
};

// Rows of engines being searched are painted on a colour of their own.
inline bool IsHighlightedState(int zt) {
  return zt == kStateSearching;
}

class EngineList {
 public:
  explicit EngineList(bool keywordList) : keywordList_(keywordList) {}

  bool IsKeywordList() const { return keywordList_; }
  const std::vector<EngineRow>& Rows() const { return rows_; }
  std::vector<EngineRow>& Rows() { return rows_; }
  int Count() const { return static_cast<int>(rows_.size()); }
  // True while Load runs: selection changes are ignored meanwhile.
  bool IsFilling() const { return filling_; }

  // Fills the list with the engines of the selection; empties it first when asked.
  void Load(const Stores& stores, const EngineSelection& selection, std::string_view engineFieldKey,
            bool clearFirst);
  // Appends a checked row captioned with the new row count.
  void Append(Engine engine);
  // Replaces the record of a row (after the engine was edited).
  void Refresh(int row, Engine engine);
  void Remove(int row);
  void Clear() { rows_.clear(); }

  void SetAllChecked(bool checked);

  // Row of the engine with that id, or nullopt.
  std::optional<int> FindEngine(int id) const;

  // Exchanges the row with the one above (up) or below and renumbers; writes both engines'
  // new 0-based positions into sort. Returns the moved row's new index, or nullopt when it
  // cannot move.
  std::optional<int> MoveRow(const Stores& stores, int row, bool up);
  // Which reorder commands a selected row allows: {up, down}.
  std::pair<bool, bool> ReorderAllowed(int row) const;

  // After rows moved or left: every caption becomes its row's 1-based position.
  void Renumber();

  std::string CellText(int row, EngineColumn column) const;

 private:
  bool keywordList_;
  bool filling_ = false;
  std::vector<EngineRow> rows_;
};

}  // namespace qorvane::store
