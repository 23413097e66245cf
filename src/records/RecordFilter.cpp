#include "records/RecordFilter.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "base/Strings.h"

namespace qorvane::records {
namespace {

// The search stores no start time, so an engine's last search is read from its records: each
// save stamps the records it stored or met again with lastseen (an older record without one
// counts by its loaddate), and a running search saves an engine's records seconds apart. A
// pause of more than this many minutes without any record of the engine being seen separates
// two searches; the last search began at the first stamp after the last such pause. The
// newest stamp alone would only find the last save of a long search.
constexpr int kSearchPauseMinutes = 30;

// Per engine, when its last search began (last_search.since).
std::string LastSearchStarts() {
  return "seen as (select engineid, coalesce(lastseen, loaddate) as at, "
         "lag(coalesce(lastseen, loaddate)) over (partition by engineid "
         "order by coalesce(lastseen, loaddate)) as before from cominfo), "
         "last_search as (select engineid, max(at) as since from seen where before is null or "
         "julianday(at) - julianday(before) > " +
         std::to_string(kSearchPauseMinutes) + ".0 / 1440 group by engineid)";
}

std::string DayAfter(const std::string& day) {
  const auto number = [&day](std::size_t pos, std::size_t length) {
    return std::stoi(day.substr(pos, length));
  };
  const std::chrono::sys_days next =
      std::chrono::sys_days{std::chrono::year{number(0, 4)} /
                            std::chrono::month{static_cast<unsigned>(number(5, 2))} /
                            std::chrono::day{static_cast<unsigned>(number(8, 2))}} +
      std::chrono::days{1};
  const std::chrono::year_month_day date{next};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

void AddQueryConditions(const RecordQuery& query, RecordFilter& filter) {
  if (query.loadDates) {
    const LoadDateRange& range = *query.loadDates;
    if (!IsDayText(range.firstDay) || !IsDayText(range.lastDay)) {
      throw std::invalid_argument("a load date is a day written YYYY-MM-DD");
    }
    // Up to the next day's start, so every time of the last day is inside.
    filter.where += " and loaddate >= ? and loaddate < ?";
    filter.params.emplace_back(range.firstDay + " 00:00:00");
    filter.params.emplace_back(DayAfter(range.lastDay) + " 00:00:00");
  }
  for (const FieldCondition& condition : query.fields) {
    if (!IsQueryField(condition.column)) {
      throw std::invalid_argument("not a field of the records: " + condition.column);
    }
    if (text::TrimControl(condition.text).empty()) {
      continue;
    }
    filter.where += " and " + text::ToLowerAscii(condition.column) + " like ? escape '\\'";
    filter.params.emplace_back(ContainsPattern(condition.text));
  }
  if (query.newOnly) {
    filter.with = LastSearchStarts();
    // Not correlated, so the last searches are worked out once, not once a record.
    filter.where +=
        " and id in (select c.id from cominfo c join last_search s on c.engineid = s.engineid "
        "where coalesce(c.lastseen, c.loaddate) >= s.since)";
  }
}

}  // namespace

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

RecordFilter FilterFor(const RecordSource& source) {
  RecordFilter filter;
  switch (source.kind) {
    case RecordSource::Kind::Engine:
      filter.where = "engineid = " + std::to_string(source.id);
      break;
    case RecordSource::Kind::Folder:
      filter.where = "favid = " + std::to_string(source.id);
      break;
    case RecordSource::Kind::Query:
      filter.where = "1 = 1";
      AddQueryConditions(source.query, filter);
      break;
  }
  return filter;
}

}  // namespace qorvane::records
