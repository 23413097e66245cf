#pragma once

// Table engine column by column: the record member a column loads into, how its value is
// stored, and its field in an engine file line. Every statement that reads or writes engine
// rows is built from this table and binds by column name, so no value can land in another
// column by its position.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/Database.h"
#include "store/Engine.h"

namespace qorvane::store {

// Engine::cs[index], the extra field index + 1.
struct ExtraFieldMember {
  std::size_t index;
};

// Where a column lives in the record; monostate for a column the record does not carry.
using EngineMember = std::variant<std::monostate, int Engine::*, bool Engine::*,
                                  std::string Engine::*, ExtraFieldMember>;

enum class ColumnStorage {
  Value,       // stored as the record holds it
  Template,    // a field template: "#10" and "#13" become line breaks when loaded
  Enciphered,  // a field template stored enciphered with the engine-field key
};

struct EngineSchemaColumn {
  std::string_view name;
  EngineMember member{};
  ColumnStorage storage = ColumnStorage::Value;
  std::optional<std::size_t> filePosition{};  // field of an engine file line

  bool InRecord() const { return !std::holds_alternative<std::monostate>(member); }
  bool IsTemplate() const { return storage != ColumnStorage::Value; }
};

// Every column of table engine, in the table's order.
std::span<const EngineSchemaColumn> EngineSchema();

// The column of that name in any letter case; nullptr when table engine has none.
const EngineSchemaColumn* FindEngineColumn(std::string_view name);

// "#10" becomes a line feed and "#13" a carriage return, in that order.
std::string UnescapeTemplate(std::string_view stored);

// The text member a column loads into; nullptr for numbers, switches and columns the record
// does not carry.
std::string* TextMember(const EngineSchemaColumn& column, Engine& engine);
const std::string* TextMember(const EngineSchemaColumn& column, const Engine& engine);

// The value the column stores for the engine: numbers and switches as integers, texts as
// they are, an enciphered template enciphered. Throws CipherError when a text has no cipher
// form, StoreError for a column the record does not carry.
SqlValue StoredValue(const EngineSchemaColumn& column, const Engine& engine,
                     std::string_view engineFieldKey);

// Every record column, comma-joined, for a select list that ReadEngine can read.
std::string EngineRecordColumns();

// The record of the current row, which holds every record column: the enciphered template
// deciphered, every template unescaped.
Engine ReadEngine(const Query& row, std::string_view engineFieldKey);

// "insert into engine (a, b) values (:a, :b)" over the named columns. The names are checked
// against the table (any letter case; the parameters take the table's spelling); an unknown
// one throws StoreError.
std::string EngineInsertSql(const std::vector<std::string_view>& columns);

// "update engine set a=:a, b=:b where id=:id" over the named columns, checked as for insert.
std::string EngineUpdateSql(const std::vector<std::string_view>& columns);

// A new row made from row :source in one statement: the set columns take parameters of their
// name, the copied columns the source row's values. Names are checked as for insert.
std::string EngineCopySql(const std::vector<std::string_view>& setColumns,
                          const std::vector<std::string_view>& copiedColumns);

// Binds the stored value of each record column among the named ones to its parameter; the
// other columns' parameters are the caller's. Throws as StoredValue does.
void BindEngine(Statement& statement, const Engine& engine,
                const std::vector<std::string_view>& columns, std::string_view engineFieldKey);

}  // namespace qorvane::store
