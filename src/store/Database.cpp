/*
 * Wraps the SQLite C API. Database owns one connection. Statement and Query each own a prepared
 * statement through StatementHandle, which finalizes it when destroyed. Every failure becomes a
 * StoreError that carries SQLite's extended result code. A Query steps once when it is built, so
 * it starts on its first row, and reading a column after the last row throws. Transaction sends
 * BEGIN, COMMIT and ROLLBACK through Database::Exec and holds a reference to the Database, so it
 * must not outlive it.
 */
#include "store/Database.h"

#include <sqlite3.h>

#include <utility>

#include "base/Strings.h"
#include "store/PinyinCollation.h"

namespace qorvane::store {
namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  std::string message(what);
  if (db != nullptr) {
    message += ": ";
    message += sqlite3_errmsg(db);
  }
  // When no connection handle exists, the code is 0 and RefusedValues() is false.
  throw StoreError(message, db != nullptr ? sqlite3_extended_errcode(db) : 0);
}

void CallTextFunction(sqlite3_context* context, int /*argc*/, sqlite3_value** argv) {
  // The function pointer arrives as the user data registered by DefineTextFunction.
  const auto function = reinterpret_cast<Database::TextFunction>(sqlite3_user_data(context));
  const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const std::string result = function(std::string_view(
      data == nullptr ? "" : data, static_cast<std::size_t>(sqlite3_value_bytes(argv[0]))));
  // SQLITE_TRANSIENT makes SQLite copy result, which is destroyed on return.
  sqlite3_result_text(context, result.data(), static_cast<int>(result.size()), SQLITE_TRANSIENT);
}

StatementHandle PrepareHandle(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  // Only the first statement of sql is compiled; the text after it (tail) is ignored.
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK) {
    Fail(db, "cannot prepare statement");
  }
  // prepare succeeds with a null statement when sql holds only whitespace or comments.
  if (raw == nullptr) {
    throw StoreError("empty statement");
  }
  return StatementHandle(raw);
}

void BindValue(sqlite3* db, sqlite3_stmt* statement, int index, const SqlValue& value) {
  int rc = SQLITE_OK;
  if (std::holds_alternative<std::nullptr_t>(value)) {
    rc = sqlite3_bind_null(statement, index);
  } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    rc = sqlite3_bind_int64(statement, index, *integer);
  } else if (const auto* real = std::get_if<double>(&value)) {
    rc = sqlite3_bind_double(statement, index, *real);
  } else {
    const auto& text = std::get<std::string>(value);
    rc = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_TRANSIENT);
  }
  if (rc != SQLITE_OK) {
    Fail(db, "cannot bind parameter");
  }
}

}  // namespace

bool StoreError::RefusedValues() const {
  // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE (2067) & 0xff
  // gives 19, which is SQLITE_CONSTRAINT.
  const int primary = code_ & 0xff;
  return primary == SQLITE_CONSTRAINT || primary == SQLITE_TOOBIG || primary == SQLITE_MISMATCH ||
         primary == SQLITE_RANGE;
}

void StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

Statement::Statement(sqlite3* db, std::string_view sql)
    : db_(db), handle_(PrepareHandle(db, sql)) {}

Statement& Statement::Bind(int index, const SqlValue& value) {
  BindValue(db_, handle_.get(), index, value);
  return *this;
}

Statement& Statement::Bind(std::string_view name, const SqlValue& value) {
  return Bind(ParameterIndex(name), value);
}

int Statement::ParameterIndex(std::string_view name) const {
  const std::string key(name);
  // The name must include its prefix, as in ":NAME". The copy supplies the terminating zero byte
  // that c_str needs.
  const int index = sqlite3_bind_parameter_index(handle_.get(), key.c_str());
  if (index == 0) {
    throw StoreError("unknown statement parameter " + key);
  }
  return index;
}

Statement& Statement::BindText(int index, std::string_view text) {
  if (sqlite3_bind_text(handle_.get(), index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    Fail(db_, "cannot bind parameter");
  }
  return *this;
}

void Statement::BindAll(std::span<const SqlValue> values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    // SQL parameter positions are 1-based, so values[0] binds to position 1.
    Bind(static_cast<int>(i + 1), values[i]);
  }
}

void Statement::Run() {
  int rc = SQLITE_ROW;
  // Rows are stepped through and discarded, so a statement that returns rows also runs to its end.
  while (rc == SQLITE_ROW) {
    rc = sqlite3_step(handle_.get());
  }
  // The reset comes before the error check, so the statement can be run again even after a
  // failure.
  sqlite3_reset(handle_.get());
  if (rc != SQLITE_DONE) {
    Fail(db_, "statement failed");
  }
}

void Statement::Reset() {
  sqlite3_reset(handle_.get());
  // Reset alone keeps the old values; clear_bindings sets every parameter back to NULL.
  sqlite3_clear_bindings(handle_.get());
}

Query::Query(sqlite3* db, std::string_view sql, std::span<const SqlValue> params)
    : db_(db), handle_(PrepareHandle(db, sql)) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    BindValue(db_, handle_.get(), static_cast<int>(i + 1), params[i]);
  }
  // Fetches the first row, so Eof() is already true for an empty result.
  Next();
}

void Query::Next() {
  const int rc = sqlite3_step(handle_.get());
  if (rc == SQLITE_ROW) {
    eof_ = false;
    return;
  }
  // eof_ is set before throwing, so a failed query reads as ended.
  eof_ = true;
  if (rc != SQLITE_DONE) {
    Fail(db_, "query failed");
  }
}

int Query::ColumnCount() const {
  return sqlite3_column_count(handle_.get());
}

std::string Query::ColumnName(int index) const {
  const char* name = sqlite3_column_name(handle_.get(), index);
  return name == nullptr ? std::string() : std::string(name);
}

int Query::FindColumn(std::string_view name) const {
  const int count = ColumnCount();
  for (int i = 0; i < count; ++i) {
    // With duplicate column names, the first match wins.
    if (text::EqualsIgnoreCase(ColumnName(i), name)) {
      return i;
    }
  }
  return -1;
}

int Query::RequireColumn(std::string_view name) const {
  const int index = FindColumn(name);
  if (index < 0) {
    throw StoreError("no column " + std::string(name));
  }
  return index;
}

bool Query::IsNull(std::string_view column) const {
  return IsNull(RequireColumn(column));
}
std::string Query::Text(std::string_view column) const {
  return Text(RequireColumn(column));
}
std::int64_t Query::Int(std::string_view column) const {
  return Int(RequireColumn(column));
}

bool Query::IsNull(int index) const {
  // Every reader goes through IsNull, so reading with no current row throws instead of touching
  // the statement.
  if (eof_) {
    throw StoreError("no current row");
  }
  return sqlite3_column_type(handle_.get(), index) == SQLITE_NULL;
}

bool Query::IsInteger(int index) const {
  return !IsNull(index) && sqlite3_column_type(handle_.get(), index) == SQLITE_INTEGER;
}

std::string Query::Text(int index) const {
  return std::string(TextView(index));
}

std::string_view Query::TextView(int index) const {
  if (IsNull(index)) {
    return {};
  }
  // The text is fetched before its byte count, so the count describes the text form of the value.
  const auto* data = sqlite3_column_text(handle_.get(), index);
  const int size = sqlite3_column_bytes(handle_.get(), index);
  return {reinterpret_cast<const char*>(data), static_cast<std::size_t>(size)};
}

std::int64_t Query::Int(int index) const {
  if (IsNull(index)) {
    return 0;
  }
  if (sqlite3_column_type(handle_.get(), index) == SQLITE_TEXT) {
    // Numeric text stored in a number column reads as its number; any other text reads as 0.
    return text::ParseInteger(Text(index)).value_or(0);
  }
  return sqlite3_column_int64(handle_.get(), index);
}

Database::Database(const std::string& path, OpenMode mode) : path_(path) {
  // ExistingReadOnly maps to READONLY, CreateIfMissing to READWRITE|CREATE, and any other mode to
  // READWRITE without CREATE, so a missing file fails.
  const int access = mode == OpenMode::ExistingReadOnly ? SQLITE_OPEN_READONLY
                     : mode == OpenMode::CreateIfMissing
                         ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                         : SQLITE_OPEN_READWRITE;
  // FULLMUTEX opens the connection in serialized mode, so SQLite serializes calls on it from
  // several threads.
  const int flags = access | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open can still return a handle that holds the message; it must be read before Close
    // frees the handle.
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    Close();
    throw StoreError("cannot open " + path + ": " + message);
  }
  // Turns on extended codes so StoreError gets the detailed code that RefusedValues masks.
  sqlite3_extended_result_codes(db_, 1);
  RegisterPinyinCollation(db_);
  // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 5000);
}

Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      path_(std::move(other.path_)),
      rollbackJournalOnClose_(std::exchange(other.rollbackJournalOnClose_, false)) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    // Closes this object's own connection before taking over the other's.
    Close();
    db_ = std::exchange(other.db_, nullptr);
    path_ = std::move(other.path_);
    rollbackJournalOnClose_ = std::exchange(other.rollbackJournalOnClose_, false);
  }
  return *this;
}

Database::~Database() {
  Close();
}

void Database::Close() noexcept {
  if (db_ != nullptr) {
    if (rollbackJournalOnClose_) {
      // Checkpoints the log into the file; refused while another connection reads, which
      // then leaves the log for the last one to close.
      sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
      rollbackJournalOnClose_ = false;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

void Database::WriteAheadWhileOpen() {
  try {
    if (Open("PRAGMA journal_mode=WAL").Text(0) != "wal") {
      return;
    }
    // In WAL mode, NORMAL skips the sync on each commit and syncs at checkpoints.
    Exec("PRAGMA synchronous=NORMAL");
    rollbackJournalOnClose_ = true;
  } catch (const StoreError&) {
    // A read-only file or folder keeps the journal it has.
  }
}

void Database::Exec(std::string_view sql) const {
  if (db_ == nullptr) {
    throw StoreError("store not open");
  }
  const std::string statement(sql);
  char* error = nullptr;
  // sqlite3_exec runs every statement in the text and stops at the first failure. SQLite allocates
  // the error text, which must be freed with sqlite3_free.
  if (sqlite3_exec(db_, statement.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error != nullptr ? error : "statement failed";
    sqlite3_free(error);
    throw StoreError(message, sqlite3_extended_errcode(db_));
  }
}

void Database::Exec(std::string_view sql, std::span<const SqlValue> params) const {
  // Unlike the overload without values, only the first statement of sql runs here.
  Statement statement = Prepare(sql);
  statement.BindAll(params);
  statement.Run();
}

Query Database::Open(std::string_view sql, std::span<const SqlValue> params) const {
  if (db_ == nullptr) {
    throw StoreError("store not open");
  }
  return {db_, sql, params};
}

Statement Database::Prepare(std::string_view sql) const {
  if (db_ == nullptr) {
    throw StoreError("store not open");
  }
  return {db_, sql};
}

std::int64_t Database::LastInsertId() const {
  // The rowid of the most recent insert on this connection, and the row count of the most recent
  // change.
  return sqlite3_last_insert_rowid(db_);
}

int Database::Changes() const {
  return sqlite3_changes(db_);
}

void Database::DefineTextFunction(const std::string& name, TextFunction function) const {
  // Takes exactly one argument. DETERMINISTIC tells SQLite that equal inputs give equal results.
  if (sqlite3_create_function_v2(db_, name.c_str(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                 reinterpret_cast<void*>(function), CallTextFunction, nullptr,
                                 nullptr, nullptr) != SQLITE_OK) {
    Fail(db_, "cannot define function " + name);
  }
}

Transaction::Transaction(const Database& db) : db_(db) {
  // A plain BEGIN is deferred: locks are taken at the first read or write.
  db_.Exec("BEGIN");
}

Transaction::~Transaction() {
  if (!done_) {
    try {
      // Errors are swallowed because the destructor may run during unwinding from another
      // exception.
      db_.Exec("ROLLBACK");
    } catch (const StoreError&) {
      // Nothing more can be done for a transaction that cannot even roll back.
    }
  }
}

void Transaction::Commit() {
  db_.Exec("COMMIT");
  // done_ is set only after COMMIT succeeds. If COMMIT throws, the destructor still tries
  // ROLLBACK.
  done_ = true;
}

}  // namespace qorvane::store
