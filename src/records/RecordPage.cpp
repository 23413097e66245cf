/*
 * Reads one page of a record source. The count and the rows are read inside one ReadSnapshot, so
 * they agree. The count comes from the tally for an engine or folder, or else from count(*) over
 * the filter. It sets the page count, the clamped page and the paging targets. The rows come from
 * one statement: a subquery skips over ids alone to find the page's boundary id, then at most
 * pageSize full rows are read from that id, counting from whichever end of the listing is nearer.
 * Running numbers are filled in after the rows are read.
 */
#include "records/RecordPage.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "records/ReadSnapshot.h"
#include "records/RecordFilter.h"
#include "store/RecordTally.h"

namespace qorvane::records {
namespace {

// Leaves out the running-number entry, whose column is empty. Each row is therefore read one
// column short of kResultColumns, which is why every row starts with an empty slot.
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

// reference_wrapper keeps the initializer list from copying each vector before the values are
// joined.
std::vector<store::SqlValue> Joined(
    std::initializer_list<std::reference_wrapper<const std::vector<store::SqlValue>>> lists) {
  std::vector<store::SqlValue> joined;
  for (const auto& list : lists) {
    joined.insert(joined.end(), list.get().begin(), list.get().end());
  }
  return joined;
}

// A query source is always counted. An engine or folder is counted only when TalliedRecords gives
// no value.
std::optional<std::int64_t> TalliedRecordsOf(const store::Database& company,
                                             const RecordSource& source) {
  switch (source.kind) {
    case RecordSource::Kind::Engine:
      return store::TalliedRecords(company, store::TallyKind::Engine, source.id);
    case RecordSource::Kind::Folder:
      return store::TalliedRecords(company, store::TallyKind::Folder, source.id);
    case RecordSource::Kind::Query:
      break;
  }
  return std::nullopt;
}

// An engine's or folder's count is looked up: counting half a million records takes longer
// than a page may.
std::int64_t CountRecords(const store::Database& company, const RecordSource& source,
                          const RecordFilter& filter) {
  if (const std::optional<std::int64_t> tallied = TalliedRecordsOf(company, source)) {
    return *tallied;
  }
  return company
      .Open(WithClause(filter) + "select count(*) from cominfo where " + filter.where,
            Joined({filter.withParams, filter.whereParams}))
      .Int(0);
}

}  // namespace

// Page 1 of 5 enables only next (2) and last (5). Page 5 of 5 enables only first (1) and previous
// (4). With 0 pages every target stays nullopt.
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
  // This check also keeps the division below from dividing by zero.
  if (pageSize < 1) {
    throw std::invalid_argument("the page size is a whole number from 1");
  }
  RecordPage result;
  result.pageSize = pageSize;

  // The snapshot must open before FilterFor, which reads the last searches for a new-only query.
  // The count and the rows are then read inside it, and it is released when the function returns.
  const ReadSnapshot snapshot(company);
  const RecordFilter filter = FilterFor(company, source);
  result.recordCount = CountRecords(company, source, filter);
  // Rounds up: 101 records at 20 a page gives 120 / 20 = 6 pages, and 0 records gives 0 pages.
  result.pageCount = static_cast<int>((result.recordCount + pageSize - 1) / pageSize);
  // The upper bound of max(1, pageCount) keeps it from falling below the lower bound when there
  // are no records, which would break the clamp, so page 1 is listed.
  result.page = std::clamp(page, 1, std::max(1, result.pageCount));
  result.targets = PageTargetsFor(result.page, result.pageCount);

  // The store skips records one by one, so a page past the middle is read from the end.
  const std::int64_t skipped = static_cast<std::int64_t>(result.page - 1) * pageSize;
  const std::int64_t onPage = std::min<std::int64_t>(pageSize, result.recordCount - skipped);
  const std::int64_t afterPage = result.recordCount - skipped - onPage;
  // Example: 101 records, page 5 of size 20. Here skipped is 80, onPage is 20 and afterPage is 1,
  // so the page is read from the end. Offset 1 in descending order is the 100th id. The rows with
  // an id up to it, 20 at most, are records 100 down to 81.
  const bool fromEnd = afterPage < skipped;
  // The skipping runs on the index alone (only ids); the page's rows are then read from
  // the first id on.
  const std::string order = fromEnd ? " order by id desc" : " order by id";
  std::vector<store::SqlValue> params =
      Joined({filter.withParams, filter.whereParams, filter.whereParams});
  params.emplace_back(fromEnd ? afterPage : skipped);
  params.emplace_back(onPage);
  store::Query rows = company.Open(
      WithClause(filter) + "select " + SelectedColumns() + " from cominfo where " + filter.where +
          " and id " + (fromEnd ? "<=" : ">=") + " (select id from cominfo where " + filter.where +
          order + " limit 1 offset ?)" + order + " limit ?",
      params);
  for (; !rows.Eof(); rows.Next()) {
    std::vector<std::string> row;
    row.reserve(kResultColumns.size());
    row.emplace_back();  // the running number, below
    for (int i = 0; i < rows.ColumnCount(); ++i) {
      row.push_back(rows.Text(i));  // null reads as empty text
    }
    result.rows.push_back(std::move(row));
  }
  // Rows read from the end arrive in descending order. Reversing them restores the id order that
  // RecordPage promises.
  if (fromEnd) {
    std::reverse(result.rows.begin(), result.rows.end());
  }
  for (std::size_t k = 0; k < result.rows.size(); ++k) {
    // On page 5 of size 20 the first row is numbered 80 + 1 + 0 = 81.
    result.rows[k][0] = std::to_string(skipped + 1 + static_cast<std::int64_t>(k));
  }
  return result;
}

}  // namespace qorvane::records
