#include "records/export/ExportSelection.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>

#include "base/Strings.h"
#include "records/DayText.h"
#include "records/ReadSnapshot.h"
#include "records/RecordFilter.h"
#include "records/export/BackgroundRowWriter.h"

namespace qorvane::records {
namespace {

// Records stamped per transaction: short enough that a program saving beside the export
// waits little for each.
constexpr std::int64_t kStampBatch = 1000;

std::string IdList(const std::vector<std::int64_t>& ids) {
  std::string list;
  for (const std::int64_t id : ids) {
    list += list.empty() ? "" : ", ";
    list += std::to_string(id);
  }
  return list;
}

// The engine store's query for the category's engines; empty when the preset names none.
std::string CategoryEnginesQuery(const CategoryPreset& category) {
  if (category.industryId > 0) {
    return "select id from engine where hy = " + std::to_string(category.industryId);
  }
  if (category.regionId > 0) {
    return "select id from engine where dq = " + std::to_string(category.regionId);
  }
  if (category.industryId == -1 && category.regionId == -1) {
    return "select id from engine where bz = 1";
  }
  return {};
}

// The engines live in the other store file, so their ids are read here and listed as numbers.
std::string CategoryCondition(const store::Stores& stores, const CategoryPreset& category) {
  const std::string query = CategoryEnginesQuery(category);
  if (query.empty()) {
    return "1 = 1";
  }
  std::vector<std::int64_t> ids{0};  // records of no engine go with every category
  for (store::Query engines = stores.OpenMainQuery(query); !engines.Eof(); engines.Next()) {
    ids.push_back(engines.Int(0));
  }
  return "engineid in (" + IdList(ids) + ")";
}

void AddTimeCondition(const ExportSelection& selection, RecordFilter& filter) {
  if (selection.time == ExportTime::NeverExported) {
    filter.where += " and LastExport is null";
  } else if (selection.time == ExportTime::LoadedToday) {
    const std::optional<std::chrono::sys_days> today = ParseDay(selection.today);
    if (!today) {
      throw std::invalid_argument("today is a day written YYYY-MM-DD, not: " + selection.today);
    }
    // A range rather than a function of loaddate, so the index on loaddate serves it.
    filter.where += " and loaddate >= ? and loaddate < ?";
    filter.whereParams.emplace_back(selection.today + " 00:00:00");
    filter.whereParams.emplace_back(DayText(*today + std::chrono::days{1}) + " 00:00:00");
  }
}

RecordFilter SelectionFilter(const store::Stores& stores, const ExportSelection& selection) {
  RecordFilter filter;
  switch (selection.engines) {
    case ExportEngines::All:
      filter.where = "1 = 1";
      break;
    case ExportEngines::Category:
      filter.where = CategoryCondition(stores, selection.category);
      break;
    case ExportEngines::Chosen:
      filter.where = selection.engineIds.empty()
                         ? "0 = 1"
                         : "engineid in (" + IdList(selection.engineIds) + ")";
      break;
    case ExportEngines::Query:
      filter = FilterFor(stores.Db(store::StoreId::Company), RecordSource::Query(selection.query));
      break;
  }
  AddTimeCondition(selection, filter);
  return filter;
}

std::int64_t CountFiltered(const store::Database& company, const RecordFilter& filter) {
  return company
      .Open(WithClause(filter) + "select count(*) from cominfo where " + filter.where,
            FilterParams(filter))
      .Int(0);
}

// "select id, <columns> from cominfo"; a column must be one of the table's own, as its name
// goes into the statement.
std::string SelectColumns(const store::Database& company,
                          const std::vector<ExportColumn>& columns) {
  const store::Query table = company.Open("select * from cominfo where 0");
  std::string sql = "select id";
  for (const ExportColumn& column : columns) {
    if (table.FindColumn(column.column) < 0) {
      throw ExportError("not a column of the records: " + column.column);
    }
    sql += ", \"" + column.column + "\"";
  }
  return sql + " from cominfo";
}

void ReadValue(const store::Query& rows, int index, CellKind kind, ExportValue& value) {
  if (rows.IsNull(index)) {
    value = std::monostate{};
  } else if (kind == CellKind::Integer && rows.IsInteger(index)) {
    value = rows.Int(index);
  } else {
    AssignText(value, rows.TextView(index));
  }
}

// The ids of the records written, kept in the store's temporary space rather than in memory,
// so an export of any size stamps exactly those records afterwards.
class WrittenIds {
 public:
  explicit WrittenIds(const store::Database& company) : company_(company) {
    company_.Exec("create temp table if not exists export_written(id integer primary key)");
    company_.Exec("delete from temp.export_written");
    insert_.emplace(company_.Prepare("insert or ignore into temp.export_written(id) values(?)"));
  }
  WrittenIds(const WrittenIds&) = delete;
  WrittenIds& operator=(const WrittenIds&) = delete;
  ~WrittenIds() {
    insert_.reset();
    try {
      company_.Exec("drop table if exists temp.export_written");
    } catch (const store::StoreError&) {
      // The temporary table goes with the connection anyway.
    }
  }

  void Add(std::int64_t id) {
    insert_->Bind(1, id);
    insert_->Run();
  }

  // Stamps the records in batches, each in a transaction of its own.
  void Stamp(const std::string& time) {
    std::int64_t after = 0;
    while (true) {
      const store::Query last = company_.Open(
          "select max(id) from (select id from temp.export_written where id > ? order by id "
          "limit ?)",
          std::vector<store::SqlValue>{after, kStampBatch});
      if (last.IsNull(0)) {
        return;
      }
      const std::int64_t upTo = last.Int(0);
      store::Transaction transaction(company_);
      company_.Exec(
          "update cominfo set LastExport = ? where id in (select id from temp.export_written "
          "where id > ? and id <= ?)",
          std::vector<store::SqlValue>{time, after, upTo});
      transaction.Commit();
      after = upTo;
    }
  }

 private:
  const store::Database& company_;
  std::optional<store::Statement> insert_;
};

}  // namespace

std::int64_t CountSelection(const store::Stores& stores, const ExportSelection& selection) {
  return CountFiltered(stores.Db(store::StoreId::Company), SelectionFilter(stores, selection));
}

ExportOutcome WriteSelection(const store::Stores& stores, const ExportSelection& selection,
                             const std::vector<ExportColumn>& columns, TableFileWriter& writer,
                             const ExportProgress& progress, const Clock& clock) {
  const store::Database& company = stores.Db(store::StoreId::Company);
  const RecordFilter filter = SelectionFilter(stores, selection);
  WrittenIds written(company);
  ExportOutcome outcome;
  {
    // The count the writer is told and the rows it gets come from one snapshot.
    const ReadSnapshot snapshot(company);
    const std::int64_t total = CountFiltered(company, filter);
    writer.Begin(columns, total);
    const std::string sql = WithClause(filter) + SelectColumns(company, columns) + " where " +
                            filter.where + " order by id";
    BackgroundRowWriter background(writer, columns.size());
    for (store::Query rows = company.Open(sql, FilterParams(filter)); !rows.Eof(); rows.Next()) {
      std::vector<ExportValue>& row = background.NextRow();
      for (std::size_t i = 0; i < columns.size(); ++i) {
        ReadValue(rows, static_cast<int>(i) + 1, columns[i].kind, row[i]);
      }
      written.Add(rows.Int(0));
      ++outcome.recordCount;
      if (progress) {
        progress(outcome.recordCount, total);
      }
    }
    background.Flush();
  }
  outcome.files = writer.Finish();
  written.Stamp(LocalTimeText(clock));
  return outcome;
}

}  // namespace qorvane::records
