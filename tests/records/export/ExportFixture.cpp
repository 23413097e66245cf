/*
 * Fills a test fixture's company and engine stores straight through SQL and reads names back.
 * PutRecord builds one parameterised insert from the listed columns, so every column not listed
 * takes its default or null. PutEngine names each engine after its id. NamesWhere splices its
 * condition into the query text and joins the names in id order.
 */
#include "ExportFixture.h"

namespace qorvane::records::test {

std::int64_t PutRecord(const store::Stores& stores, const RecordColumns& columns) {
  std::string names;
  std::string marks;
  std::vector<store::SqlValue> values;
  for (const auto& [column, value] : columns) {
    names += (names.empty() ? "" : ", ") + column;
    marks += marks.empty() ? "?" : ", ?";
    values.push_back(value);
  }
  const store::Database& company = stores.Db(store::StoreId::Company);
  company.Exec("insert into cominfo(" + names + ") values(" + marks + ")", values);
  return company.LastInsertId();
}

void PutEngine(const store::Stores& stores, std::int64_t id, std::int64_t dq, std::int64_t hy,
               bool keyword) {
  stores.Exec(store::StoreId::Engine,
              "insert into engine(id, name, dq, hy, bz) values(?, ?, ?, ?, ?)",
              {id, "引擎" + std::to_string(id), dq, hy, std::int64_t{keyword ? 1 : 0}});
}

std::string NamesWhere(const store::Stores& stores, const std::string& condition) {
  std::string names;
  for (store::Query rows =
           stores.OpenCompanyQuery("select name from cominfo where " + condition + " order by id");
       !rows.Eof(); rows.Next()) {
    names += (names.empty() ? "" : " ") + rows.Text(0);
  }
  return names;
}

}  // namespace qorvane::records::test
