/*
 * Writes, removes and reads the rows of table failedpage in the company store, one row per engine
 * and address. RecordFailedPage writes a row, ForgetFailedPage deletes it once the page has been
 * fetched, and ListFailedPages reads rows back into FailedPage records. The kind is stored as the
 * text "list" or "company", and KindOf turns it back.
 */
#include "store/FailedPages.h"

namespace qorvane::store {
namespace {

constexpr const char* kListKind = "list";
constexpr const char* kCompanyKind = "company";

// A hand-edited row with another text counts as a company page, the kind most pages are.
FailedPageKind KindOf(std::string_view text) {
  // Only the exact lowercase text "list" gives List; "List" or an empty text gives Company.
  return text == kListKind ? FailedPageKind::List : FailedPageKind::Company;
}

int IntOf(const Query& rows, int column) {
  return static_cast<int>(rows.Int(column));
}

}  // namespace

void RecordFailedPage(const Stores& stores, const FailedPage& page) {
  // "insert or replace" relies on the table's primary key (engineid, address): a second failure of
  // the same page overwrites its row, tries and time included, rather than adding a row.
  stores.Exec(StoreId::Company,
              "insert or replace into failedpage(engineid, address, kind, status, error, tries, "
              "failedat) values(?, ?, ?, ?, ?, ?, ?)",
              {std::int64_t{page.engineId}, page.address,
               std::string(page.kind == FailedPageKind::List ? kListKind : kCompanyKind),
               std::int64_t{page.status}, page.error, std::int64_t{page.tries}, page.failedAt});
}

void ForgetFailedPage(const Stores& stores, int engineId, const std::string& address) {
  stores.Exec(StoreId::Company, "delete from failedpage where engineid=? and address=?",
              {std::int64_t{engineId}, address});
}

std::vector<FailedPage> ListFailedPages(const Stores& stores, std::optional<int> engineId) {
  std::string sql =
      "select engineid, address, kind, status, error, tries, failedat from failedpage";
  std::vector<SqlValue> params;
  // The filter and its parameter are added together, so the placeholders always match the
  // parameters.
  if (engineId) {
    sql += " where engineid=?";
    params.emplace_back(std::int64_t{*engineId});
  }
  sql += " order by engineid, failedat, address";
  std::vector<FailedPage> pages;
  for (Query rows = stores.Db(StoreId::Company).Open(sql, params); !rows.Eof(); rows.Next()) {
    FailedPage page;
    page.engineId = IntOf(rows, 0);
    page.address = rows.Text(1);
    page.kind = KindOf(rows.TextView(2));
    page.status = IntOf(rows, 3);
    page.error = rows.Text(4);
    page.tries = IntOf(rows, 5);
    page.failedAt = rows.Text(6);
    pages.push_back(std::move(page));
  }
  return pages;
}

std::string FailedPagesText(int count) {
  return std::to_string(count) + " 个页面下载失败";
}

}  // namespace qorvane::store
