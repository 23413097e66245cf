/*
 * Inserts one test record into the company store's cominfo table and returns the id the database
 * gave it.
 */
#include "records/StoredRecords.h"

namespace qorvane::records::test {

std::int64_t Store(const store::Stores& stores, const StoredRecord& record) {
  // Empty lastseen, tel and lxr are bound as SQL null, while name and loaddate are stored as given
  // even when empty.
  const auto textOrNull = [](const std::string& text) -> store::SqlValue {
    return text.empty() ? store::SqlValue{nullptr} : store::SqlValue{text};
  };
  stores.Exec(store::StoreId::Company,
              "insert into cominfo(name, engineid, loaddate, lastseen, favid, tel, lxr, notefrom) "
              "values(?, ?, ?, ?, ?, ?, ?, 'http://a/' || ?)",
              {record.name, record.engineId, record.loaddate, textOrNull(record.lastseen),
               record.favid, textOrNull(record.tel), textOrNull(record.lxr), record.name});
  return stores.Db(store::StoreId::Company).LastInsertId();
}

}  // namespace qorvane::records::test
