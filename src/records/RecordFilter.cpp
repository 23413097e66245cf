/*
 * Builds the SQL that selects a source's records from cominfo, and reads their ids. FilterFor
 * starts the condition with an engine or folder comparison, or with "1 = 1" for a query, which
 * AddQueryConditions extends with " and ..." clauses. Texts typed into the query are bound into
 * whereParams, and the last-search rows go into withParams. The with clause comes before the
 * condition in the statement text, so FilterParams must keep withParams first. RecordIdsOf puts
 * the parts together: WithClause, the select, then the joined values.
 */
#include "records/RecordFilter.h"

#include <chrono>
#include <stdexcept>

#include "base/Strings.h"
#include "records/DayText.h"
#include "records/LastSearches.h"

namespace qorvane::records {
namespace {

// Per engine, when its last search began, as the table last_search(engineid, since).
void AddLastSearches(const store::Database& company, RecordFilter& filter) {
  const std::vector<LastSearch> searches = LastSearchStarts(company);
  if (searches.empty()) {
    // An empty values list is not valid SQL. This select returns no rows but still defines
    // last_search with two columns, so the new-only condition matches nothing.
    filter.with = "last_search(engineid, since) as (select 0, '' where 0)";
    return;
  }
  filter.with = "last_search(engineid, since) as (values ";
  for (std::size_t i = 0; i < searches.size(); ++i) {
    // Each engine adds one pair of placeholders: two searches give "values (?, ?), (?, ?)" and
    // four withParams, engine id then start.
    filter.with += i == 0 ? "(?, ?)" : ", (?, ?)";
    filter.withParams.emplace_back(searches[i].engineId);
    filter.withParams.emplace_back(searches[i].since);
  }
  filter.with += ")";
}

void AddQueryConditions(const store::Database& company, const RecordQuery& query,
                        RecordFilter& filter) {
  if (query.newOnly) {
    AddLastSearches(company, filter);
  }
  if (query.loadDates) {
    const LoadDateRange& range = *query.loadDates;
    // The dereference of ParseDay below relies on this check having passed.
    if (!IsDayText(range.firstDay) || !IsDayText(range.lastDay)) {
      throw std::invalid_argument("a load date is a day written YYYY-MM-DD");
    }
    // Up to the next day's start, so every time of the last day is inside.
    filter.where += " and loaddate >= ? and loaddate < ?";
    filter.whereParams.emplace_back(range.firstDay + " 00:00:00");
    // The upper bound is the start of the day after lastDay, compared with "<". A record loaded at
    // 23:59:59 on the last day is inside, and midnight of the next day is not.
    filter.whereParams.emplace_back(DayText(*ParseDay(range.lastDay) + std::chrono::days{1}) +
                                    " 00:00:00");
  }
  for (const FieldCondition& condition : query.fields) {
    // The column name goes into the statement text rather than being bound, so only names
    // IsQueryField accepts get that far.
    if (!IsQueryField(condition.column)) {
      throw std::invalid_argument("not a field of the records: " + condition.column);
    }
    // The check uses the trimmed text, but the pattern below is built from the text as typed.
    if (text::TrimControl(condition.text).empty()) {
      continue;
    }
    // The name is lower-cased because IsQueryField accepts any letter case.
    filter.where += " and " + text::ToLowerAscii(condition.column) + " like ? escape '\\'";
    filter.whereParams.emplace_back(ContainsPattern(condition.text));
  }
  if (query.newOnly) {
    // Not correlated: worked out once, reading each engine's new records by index cominfo_seen.
    filter.where +=
        " and id in (select c.id from last_search s join cominfo c on c.engineid = s.engineid "
        "and coalesce(c.lastseen, c.loaddate) >= s.since)";
  }
}

}  // namespace

// Escapes the three characters LIKE treats specially. For example, "5%_a" becomes "%5\%\_a%".
std::string ContainsPattern(std::string_view text) {
  std::string pattern = "%";
  for (const char c : text) {
    if (c == '%' || c == '_' || c == '\\') {
      pattern += '\\';
    }
    pattern += c;
  }
  return pattern + "%";
}

std::string WithClause(const RecordFilter& filter) {
  return filter.with.empty() ? std::string() : "with " + filter.with + " ";
}

std::vector<store::SqlValue> FilterParams(const RecordFilter& filter) {
  // The with clause's placeholders come first in the statement text, so its values must be bound
  // first.
  std::vector<store::SqlValue> params = filter.withParams;
  params.insert(params.end(), filter.whereParams.begin(), filter.whereParams.end());
  return params;
}

RecordFilter FilterFor(const store::Database& company, const RecordSource& source) {
  RecordFilter filter;
  switch (source.kind) {
    case RecordSource::Kind::Engine:
      filter.where = "engineid = " + std::to_string(source.id);
      break;
    case RecordSource::Kind::Folder:
      filter.where = "favid = " + std::to_string(source.id);
      break;
    case RecordSource::Kind::Query:
      // "1 = 1" lets every added condition start with " and " and keeps the condition from being
      // empty when the query has no conditions.
      filter.where = "1 = 1";
      AddQueryConditions(company, source.query, filter);
      break;
  }
  return filter;
}

std::vector<std::int64_t> RecordIdsOf(const store::Database& company, const RecordSource& source) {
  const RecordFilter filter = FilterFor(company, source);
  std::vector<std::int64_t> ids;
  for (store::Query rows = company.Open(
           WithClause(filter) + "select id from cominfo where " + filter.where + " order by id",
           FilterParams(filter));
       !rows.Eof(); rows.Next()) {
    ids.push_back(rows.Int(0));
  }
  return ids;
}

}  // namespace qorvane::records
