/*
 * Seeds the engine store with one region, one industry and four engines, and reads cominfo back as
 * blank-joined text for the cleaning tests. RecordingProgress keeps each reported text and counts
 * cancel questions, so a test can stop a run at a chosen one.
 */
#include "records/cleaning/CleaningStore.h"

namespace qorvane::records::test {

using store::SqlValue;
using store::StoreId;

CleaningStore::CleaningStore() {
  stores().Exec(StoreId::Engine, "insert into dqb(id, name) values(5, '华东')", {});
  stores().Exec(StoreId::Engine, "insert into hyb(id, name) values(8, '机械')", {});
  // Engine 3 names region 6, which dqb lacks, and engine 4 has bz 1 with neither region nor
  // industry.
  const struct {
    int id, bz, dq, hy;
  } engines[] = {{1, 0, 5, 0}, {2, 0, 5, 8}, {3, 0, 6, 8}, {4, 1, 0, 0}};
  for (const auto& e : engines) {
    stores().Exec(StoreId::Engine,
                  "insert into engine(id, name, bz, dq, hy, resultcount) values(?, ?, ?, ?, ?, 99)",
                  {std::int64_t{e.id}, "站" + std::to_string(e.id), std::int64_t{e.bz},
                   std::int64_t{e.dq}, std::int64_t{e.hy}});
  }
}

void CleaningStore::Add(std::int64_t id, std::int64_t engineId,
                        const std::map<std::string, std::string>& values) {
  // The row is inserted first, then updated once per given column, so an absent column stays null.
  stores().Exec(StoreId::Company,
                "insert into cominfo(id, engineid, notefrom) values(?, ?, 'http://a/' || ?)",
                {id, engineId, id});
  for (const auto& [column, value] : values) {
    stores().Exec(StoreId::Company, "update cominfo set " + column + "=? where id=?", {value, id});
  }
}

std::string CleaningStore::Column(const std::string& column) {
  std::string text;
  for (store::Query query =
           stores().OpenCompanyQuery("select " + column + " from cominfo order by id");
       !query.Eof(); query.Next()) {
    // Example: ids 5, 7 and 8 give "5 7 8"; a null shows as "-" and no blank leads the text.
    text += (text.empty() ? "" : " ") + (query.IsNull(0) ? std::string("-") : query.Text(0));
  }
  return text;
}

std::string CleaningStore::Value(std::int64_t id, const std::string& column) {
  const store::Query query =
      stores().OpenCompanyQuery("select " + column + " from cominfo where id=?", {id});
  return query.Eof() || query.IsNull(0) ? "-" : query.Text(0);
}

std::int64_t CleaningStore::ResultCount(int engineId) {
  return stores()
      .OpenMainQuery("select resultcount from engine where id=?", {std::int64_t{engineId}})
      .Int(0);
}

std::string CleaningStore::Indexes() {
  std::string names;
  // Automatic sqlite_ indexes are left out and the names are sorted, so lists taken before and
  // after a run compare equal when nothing changed.
  for (store::Query query = stores().OpenCompanyQuery(
           "select name from sqlite_master where type='index' and tbl_name='cominfo'"
           " and name not like 'sqlite_%' order by name");
       !query.Eof(); query.Next()) {
    names += (names.empty() ? "" : " ") + query.Text(0);
  }
  return names;
}

void RecordingProgress::Report(const std::string& text, std::int64_t /*done*/,
                               std::int64_t /*total*/) {
  texts.push_back(text);
}

bool RecordingProgress::CancelRequested() const {
  // asked_ counts every call, including those after the stop: with cancelFrom 3, calls 1 and 2
  // return false and call 3 onward returns true.
  ++asked_;
  return cancelFrom_ > 0 && asked_ >= cancelFrom_;
}

}  // namespace qorvane::records::test
