#include "records/RecordPage.h"

#include <algorithm>
#include <stdexcept>

#include "records/RecordFilter.h"

namespace qorvane::records {
namespace {

// One read transaction around the count and the page, so both see the same records while a
// search saves beside it. A savepoint, so it also nests inside a caller's transaction.
class ReadSnapshot {
 public:
  explicit ReadSnapshot(const store::Database& db) : db_(db) { db_.Exec("savepoint record_page"); }
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;
  ~ReadSnapshot() {
    try {
      db_.Exec("release record_page");
    } catch (const store::StoreError&) {
      // Only reads happened; a failed release leaves nothing to undo.
    }
  }

 private:
  const store::Database& db_;
};

std::string SelectedColumns() {
  std::string columns;
  for (const ResultColumn& column : kResultColumns) {
    if (column.column.empty()) {
      continue;
    }
    columns += columns.empty() ? "" : ", ";
    columns += column.column;
  }
  return columns;
}

std::string WithClause(const RecordFilter& filter) {
  return filter.with.empty() ? std::string() : "with " + filter.with + " ";
}

}  // namespace

PageTargets PageTargetsFor(int page, int pageCount) {
  PageTargets targets;
  if (page >= 2) {
    targets.first = 1;
    targets.previous = page - 1;
  }
  if (page < pageCount) {
    targets.next = page + 1;
    targets.last = pageCount;
  }
  return targets;
}

std::string PageLabel(int page, int pageCount) {
  return "第 " + std::to_string(page) + "/" + std::to_string(pageCount) + " 页";
}

std::string RecordCountText(std::int64_t count) {
  return "共找到 [" + std::to_string(count) + "] 条记录";
}

RecordPage ReadRecordPage(const store::Database& company, const RecordSource& source, int page,
                          int pageSize) {
  if (pageSize < 1) {
    throw std::invalid_argument("the page size is a whole number from 1");
  }
  const RecordFilter filter = FilterFor(source);
  RecordPage result;
  result.pageSize = pageSize;

  const ReadSnapshot snapshot(company);
  result.recordCount =
      company
          .Open(WithClause(filter) + "select count(*) from cominfo where " + filter.where,
                filter.params)
          .Int(0);
  result.pageCount = static_cast<int>((result.recordCount + pageSize - 1) / pageSize);
  result.page = std::clamp(page, 1, std::max(1, result.pageCount));
  result.targets = PageTargetsFor(result.page, result.pageCount);

  const std::int64_t skipped = static_cast<std::int64_t>(result.page - 1) * pageSize;
  std::vector<store::SqlValue> params = filter.params;
  params.emplace_back(std::int64_t{pageSize});
  params.emplace_back(skipped);
  store::Query rows =
      company.Open(WithClause(filter) + "select " + SelectedColumns() + " from cominfo where " +
                       filter.where + " order by id limit ? offset ?",
                   params);
  for (std::int64_t number = skipped + 1; !rows.Eof(); rows.Next(), ++number) {
    std::vector<std::string> row;
    row.reserve(kResultColumns.size());
    row.push_back(std::to_string(number));
    for (int i = 0; i < rows.ColumnCount(); ++i) {
      row.push_back(rows.Text(i));  // null reads as empty text
    }
    result.rows.push_back(std::move(row));
  }
  return result;
}

}  // namespace qorvane::records
