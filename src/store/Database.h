#pragma once

// A thin RAII layer over one SQLite connection: open, run, query with bound values.

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qorvane::store {

class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& message, int code = 0)
      : std::runtime_error(message), code_(code) {}

  // True when the statement was refused for the values it carried (a constraint, a value
  // too large); false when the store itself failed (read-only, full, gone, locked).
  bool RefusedValues() const;

 private:
  int code_;  // the SQLite result code, 0 when no statement ran
};

// A value bound to a statement parameter.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const;
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// A prepared statement that can be run many times with new bound values.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);

  // Binds a value to a 1-based position or to a named parameter (":NAME").
  Statement& Bind(int index, const SqlValue& value);
  Statement& Bind(std::string_view name, const SqlValue& value);
  void BindAll(std::span<const SqlValue> values);
  // For statements run many times: the position of a named parameter, looked up once, and a
  // text bound there without an intermediate copy.
  int ParameterIndex(std::string_view name) const;
  Statement& BindText(int index, std::string_view text);

  // Runs the statement to its end and makes it ready to run again.
  void Run();
  // Clears bound values and makes the statement ready to run again.
  void Reset();

  sqlite3_stmt* Handle() const { return handle_.get(); }

 private:
  sqlite3* db_;
  StatementHandle handle_;
};

// The rows of one query, positioned on the current row (the first after opening).
class Query {
 public:
  Query(sqlite3* db, std::string_view sql, std::span<const SqlValue> params = {});

  bool Eof() const { return eof_; }
  void Next();

  int ColumnCount() const;
  std::string ColumnName(int index) const;
  // Index of the column with that name (any letter case), or -1.
  int FindColumn(std::string_view name) const;

  bool IsNull(std::string_view column) const;
  std::string Text(std::string_view column) const;
  std::int64_t Int(std::string_view column) const;
  bool Bool(std::string_view column) const { return Int(column) != 0; }
  std::string Text(int index) const;
  // The text without a copy, valid until the query moves on.
  std::string_view TextView(int index) const;
  std::int64_t Int(int index) const;
  bool IsNull(int index) const;
  // True for a value stored as an integer.
  bool IsInteger(int index) const;

 private:
  int RequireColumn(std::string_view name) const;

  sqlite3* db_;
  StatementHandle handle_;
  bool eof_ = true;
};

enum class OpenMode { ExistingReadWrite, ExistingReadOnly, CreateIfMissing };

// One connection to one store file.
class Database {
 public:
  Database() = default;
  Database(const std::string& path, OpenMode mode);
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* Handle() const { return db_; }
  const std::string& Path() const { return path_; }

  // Runs one or more statements; throws StoreError on the first failure.
  void Exec(std::string_view sql) const;
  // Runs one statement with bound values; throws StoreError.
  void Exec(std::string_view sql, std::span<const SqlValue> params) const;
  Query Open(std::string_view sql, std::span<const SqlValue> params = {}) const;
  Statement Prepare(std::string_view sql) const;
  std::int64_t LastInsertId() const;
  int Changes() const;

  // Makes a deterministic one-argument SQL function of this connection that maps a text to a
  // text (a null argument arrives as an empty text); defining the name again replaces it.
  using TextFunction = std::string (*)(std::string_view);
  void DefineTextFunction(const std::string& name, TextFunction function) const;

  // Commits write a log instead of syncing the file twice, while this connection is open; on
  // closing, the file goes back to its rollback journal so it stays whole on its own and a
  // read-only folder can still open it. A file that cannot switch keeps the journal it has.
  void WriteAheadWhileOpen();

 private:
  void Close() noexcept;

  sqlite3* db_ = nullptr;
  std::string path_;
  bool rollbackJournalOnClose_ = false;
};

// Commits on Commit(); rolls back when destroyed without it.
class Transaction {
 public:
  explicit Transaction(const Database& db);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();
  void Commit();

 private:
  const Database& db_;
  bool done_ = false;
};

}  // namespace qorvane::store
