#pragma once

// What a listing of stored records shows: the records of one engine, of one favourites
// folder, or those meeting the conditions of the query panel.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane::records {

// The text column must contain the text as typed (untrimmed); a text of blanks only adds
// nothing.
struct FieldCondition {
  std::string column;  // a text column of cominfo (IsQueryField)
  std::string text;
};

// Load dates from the first day's start to the last day's end, days as "YYYY-MM-DD".
struct LoadDateRange {
  std::string firstDay;
  std::string lastDay;
};

// The query panel's conditions, joined with AND; none lists every stored record.
struct RecordQuery {
  std::vector<FieldCondition> fields{};
  std::optional<LoadDateRange> loadDates{};
  // "只看新数据": only records first stored or seen again by their engine's last search.
  bool newOnly = false;
};

struct RecordSource {
  enum class Kind { Engine, Folder, Query };
  Kind kind = Kind::Engine;
  std::int64_t id = 0;  // the engine or folder id; unused for a query
  RecordQuery query;

  static RecordSource Engine(std::int64_t engineId) { return {Kind::Engine, engineId, {}}; }
  static RecordSource Folder(std::int64_t folderId) { return {Kind::Folder, folderId, {}}; }
  static RecordSource Query(RecordQuery query) { return {Kind::Query, 0, std::move(query)}; }
};

// True for the text columns of cominfo a condition may name (any letter case).
bool IsQueryField(std::string_view column);

// True for a day written "YYYY-MM-DD" that exists in the calendar.
bool IsDayText(std::string_view day);

}  // namespace qorvane::records
