#pragma once

// The two store files of an installation and the routines every subsystem runs SQL through.
// Owned by the main (owner) thread; search threads reach it only through owner-thread steps.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "store/Database.h"

namespace qorvane::store {

enum class StoreId { Engine, Company };

inline constexpr std::string_view kEngineStoreFile = "main.jdb";
inline constexpr std::string_view kCompanyStoreFile = "cominfo.jdb";

class Stores {
 public:
  // Opens main.jdb and cominfo.jdb in appDir (a folder name ending in "/"). False for a
  // missing file, a file that is no SQLite database, or a store without its core tables;
  // no file is ever created here. Opened for writing, the company store writes ahead into a
  // log (WAL) so a record committed survives a crash of the program.
  bool ConnectStores(const std::string& appDir, OpenMode mode = OpenMode::ExistingReadWrite);
  bool IsConnected() const { return engine_.IsOpen() && company_.IsOpen(); }

  const Database& Db(StoreId store) const { return store == StoreId::Engine ? engine_ : company_; }

  // Runs one statement; every error is ignored.
  void ExecSQL(StoreId store, std::string_view sql) const noexcept;
  // Runs one statement with bound values; errors reach the caller.
  void Exec(StoreId store, std::string_view sql, std::initializer_list<SqlValue> params) const;

  // Opens a query positioned on its first row; errors reach the caller.
  Query OpenQuery(StoreId store, std::string_view sql,
                  std::initializer_list<SqlValue> params = {}) const;
  Query OpenMainQuery(std::string_view sql, std::initializer_list<SqlValue> params = {}) const {
    return OpenQuery(StoreId::Engine, sql, params);
  }
  Query OpenCompanyQuery(std::string_view sql, std::initializer_list<SqlValue> params = {}) const {
    return OpenQuery(StoreId::Company, sql, params);
  }

  // True when "select <column> from <table> where 1=0" opens on the engine store.
  bool ColumnExists(std::string_view table, std::string_view column) const;
  // True when "select * from <table> where 1=0" opens on that store.
  bool TableExists(StoreId store, std::string_view table) const;
  // Largest value of the column plus one as decimal text; "1" for an empty table; empty
  // text when the query fails. Table and column are constants of the program.
  std::string NextId(StoreId store, std::string_view table, std::string_view column) const;

  // True when the probe query opens on that store.
  bool ProbeOpens(StoreId store, std::string_view sql) const;

  // Closes the company store, runs step on its file name while this program holds no
  // connection to it, and opens it again as ConnectStores did, also when step throws. Throws
  // StoreError when the store cannot be opened again (it then stays closed).
  void WithCompanyStoreClosed(const std::function<void(const std::string& path)>& step);

 private:
  void WriteAheadUnlessReadOnly();
  void ReopenCompanyStore(const std::string& path);

  Database engine_;
  Database company_;
  OpenMode mode_ = OpenMode::ExistingReadWrite;
};

}  // namespace qorvane::store
