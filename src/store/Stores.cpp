/*
 * Holds the engine and company store connections and routes every statement and probe through
 * them. ConnectStores opens both files, checks their core tables and switches the company store to
 * write-ahead logging. The probes open a query that returns no rows and treat any error as
 * absence. WithCompanyStoreClosed reopens the company store with the mode_ remembered by
 * ConnectStores.
 */
#include "store/Stores.h"

#include <filesystem>
#include <vector>

namespace qorvane::store {
namespace {

// Tables without which a store cannot serve the program at all.
const std::vector<std::string_view>& CoreTables(StoreId store) {
  static const std::vector<std::string_view> engineTables{"engine", "dqb", "hyb", "fieldcaption"};
  static const std::vector<std::string_view> companyTables{"cominfo", "XTCS"};
  return store == StoreId::Engine ? engineTables : companyTables;
}

}  // namespace

bool Stores::ConnectStores(const std::string& appDir, OpenMode mode) {
  // Both connections are reset first, so a failed call leaves IsConnected false instead of keeping
  // a store from an earlier call.
  engine_ = Database();
  company_ = Database();
  mode_ = mode;
  try {
    const std::string enginePath = appDir + std::string(kEngineStoreFile);
    const std::string companyPath = appDir + std::string(kCompanyStoreFile);
    // Checking for regular files first makes a missing store return false before any Database is
    // opened on the path.
    if (!std::filesystem::is_regular_file(enginePath) ||
        !std::filesystem::is_regular_file(companyPath)) {
      return false;
    }
    engine_ = Database(enginePath, mode);
    company_ = Database(companyPath, mode);
    for (const StoreId store : {StoreId::Engine, StoreId::Company}) {
      for (const std::string_view table : CoreTables(store)) {
        if (!TableExists(store, table)) {
          throw StoreError("store lacks table " + std::string(table));
        }
      }
    }
    WriteAheadUnlessReadOnly();
    return true;
  } catch (const std::exception&) {
    engine_ = Database();
    company_ = Database();
    return false;
  }
}

void Stores::WriteAheadUnlessReadOnly() {
  if (mode_ != OpenMode::ExistingReadOnly) {
    company_.WriteAheadWhileOpen();
  }
}

void Stores::ReopenCompanyStore(const std::string& path) {
  company_ = Database(path, mode_);
  WriteAheadUnlessReadOnly();
}

void Stores::WithCompanyStoreClosed(const std::function<void(const std::string& path)>& step) {
  // The path is taken while the store is still open, because company_ is replaced by an empty
  // Database on the next line.
  const std::string path = company_.Path();
  company_ = Database();
  try {
    step(path);
  } catch (...) {
    // The store is reopened before rethrowing, so a failing step does not leave the program
    // without its company store.
    ReopenCompanyStore(path);
    throw;
  }
  ReopenCompanyStore(path);
}

void Stores::ExecSQL(StoreId store, std::string_view sql) const noexcept {
  try {
    Db(store).Exec(sql);
  } catch (const std::exception&) {
    // Deliberately ignored: callers run statements whose failure changes nothing.
  }
}

void Stores::Exec(StoreId store, std::string_view sql,
                  std::initializer_list<SqlValue> params) const {
  Db(store).Exec(sql, std::span<const SqlValue>(params.begin(), params.size()));
}

Query Stores::OpenQuery(StoreId store, std::string_view sql,
                        std::initializer_list<SqlValue> params) const {
  return Db(store).Open(sql, std::span<const SqlValue>(params.begin(), params.size()));
}

bool Stores::ProbeOpens(StoreId store, std::string_view sql) const {
  try {
    OpenQuery(store, sql);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool Stores::ColumnExists(std::string_view table, std::string_view column) const {
  // Only the engine store is probed, whatever table is named. "where 1=0" returns no rows, so the
  // query fails only when the table or column is missing.
  return ProbeOpens(StoreId::Engine,
                    "select " + std::string(column) + " from " + std::string(table) + " where 1=0");
}

bool Stores::TableExists(StoreId store, std::string_view table) const {
  return ProbeOpens(store, "select * from " + std::string(table) + " where 1=0");
}

std::string Stores::NextId(StoreId store, std::string_view table, std::string_view column) const {
  try {
    const Query query = OpenQuery(
        store, "SELECT MAX(" + std::string(column) + ")+1 AS MAXID FROM " + std::string(table));
    // MAX over an empty table is NULL, hence "1". Ids 1, 2 and 7 give "8".
    if (query.Eof() || query.IsNull(0)) {
      return "1";
    }
    return std::to_string(query.Int(0));
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace qorvane::store
