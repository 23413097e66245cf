/*
 * Describes table engine once, as an ordered list of columns, each optionally tied to an Engine
 * member and a storage kind. From it come the column lists, SQL texts, reads and bindings the
 * store uses. ReadEngine and BindEngine are the two directions: reading deciphers Enciphered text
 * with the engine-field key and unescapes Template text, while storing enciphers Enciphered text
 * again. Column names are matched ignoring case, and an unknown name passed to the SQL builders or
 * BindEngine throws StoreError. Columns with no member, such as note or sort, can be named in SQL
 * lists but are never read into a record.
 */
#include "store/EngineSchema.h"

#include <array>

#include "base/Strings.h"
#include "store/Cipher.h"

namespace qorvane::store {
namespace {

using enum ColumnStorage;

// This order is the order of EngineRecordColumns and of ReadEngine's reads. FindEngineColumn
// returns the first match, so each name must appear only once, ignoring case.
constexpr std::array kEngineSchema{
    EngineSchemaColumn{"id", &Engine::ID},
    EngineSchemaColumn{"name", &Engine::NAME, Value, 0},
    EngineSchemaColumn{"note"},
    EngineSchemaColumn{"bz"},
    EngineSchemaColumn{"hy", &Engine::HY},
    EngineSchemaColumn{"dq", &Engine::DQ},
    EngineSchemaColumn{"sort"},
    EngineSchemaColumn{"zdy"},
    EngineSchemaColumn{"plid"},
    EngineSchemaColumn{"plurl"},
    EngineSchemaColumn{"plvalue"},
    EngineSchemaColumn{"indexurl"},
    EngineSchemaColumn{"tableurl", &Engine::tableurl, Value, 2},
    EngineSchemaColumn{"tabletemplate", &Engine::TABLETEMPLATE, Value, 1},
    EngineSchemaColumn{"pagecount", &Engine::PAGECOUNT, Value, 14},
    EngineSchemaColumn{"pagecs", &Engine::pagecs, Value, 17},
    EngineSchemaColumn{"wcpage", &Engine::wcpage},
    EngineSchemaColumn{"PageIndex", &Engine::PageIndex},
    EngineSchemaColumn{"zt", &Engine::zt},
    EngineSchemaColumn{"resultcount", &Engine::resultcount},
    EngineSchemaColumn{"wxresult", &Engine::wxresult},
    EngineSchemaColumn{"cookie", &Engine::cookie, Value, 16},
    EngineSchemaColumn{"bm", &Engine::bm, Value, 19},
    EngineSchemaColumn{"refererbz", &Engine::refererbz, Value, 18},
    EngineSchemaColumn{"ComName", &Engine::ComName, Enciphered, 3},
    EngineSchemaColumn{"ComLxr", &Engine::ComLxr, Template, 4},
    EngineSchemaColumn{"ComZW", &Engine::ComZW, Template, 5},
    EngineSchemaColumn{"ComJYFW", &Engine::ComJYFW, Template, 6},
    EngineSchemaColumn{"ComTel", &Engine::ComTel, Template, 7},
    EngineSchemaColumn{"ComFax", &Engine::ComFax, Template, 8},
    EngineSchemaColumn{"ComAddress", &Engine::ComAddress, Template, 9},
    EngineSchemaColumn{"ComPostCode", &Engine::ComPostCode, Template, 10},
    EngineSchemaColumn{"ComEmail", &Engine::ComEmail, Template, 11},
    EngineSchemaColumn{"ComUrl", &Engine::ComUrl, Template, 12},
    EngineSchemaColumn{"jj", &Engine::jj, Template, 13},
    EngineSchemaColumn{"commobile", &Engine::commobile, Template, 15},
    EngineSchemaColumn{"updateDate"},
    EngineSchemaColumn{"engineid"},
    // Engine files carry the first six extra fields only.
    EngineSchemaColumn{"cs1", ExtraFieldMember{0}, Template, 20},
    EngineSchemaColumn{"cs2", ExtraFieldMember{1}, Template, 21},
    EngineSchemaColumn{"cs3", ExtraFieldMember{2}, Template, 22},
    EngineSchemaColumn{"cs4", ExtraFieldMember{3}, Template, 23},
    EngineSchemaColumn{"cs5", ExtraFieldMember{4}, Template, 24},
    EngineSchemaColumn{"cs6", ExtraFieldMember{5}, Template, 25},
    EngineSchemaColumn{"cs7", ExtraFieldMember{6}, Template},
    EngineSchemaColumn{"cs8", ExtraFieldMember{7}, Template},
};

// Any name the table lacks, compared ignoring case, throws StoreError with that name.
const EngineSchemaColumn& RequireColumn(std::string_view name) {
  const EngineSchemaColumn* column = FindEngineColumn(name);
  if (column == nullptr) {
    throw StoreError("table engine has no column " + std::string(name));
  }
  return *column;
}

// The table's spellings of the named columns, joined by ", " with prefix before each.
std::string ColumnList(const std::vector<std::string_view>& columns, std::string_view prefix) {
  std::string list;
  for (const std::string_view name : columns) {
    // The table's spelling replaces the caller's; for example, {"NAME", "id"} with prefix ":"
    // gives ":name, :id".
    list +=
        (list.empty() ? "" : ", ") + std::string(prefix) + std::string(RequireColumn(name).name);
  }
  return list;
}

// The text member of a record or of a read-only record.
template <typename Record>
auto* TextOf(const EngineSchemaColumn& column, Record& engine) {
  using Text = decltype(&engine.NAME);
  // Text is std::string* or const std::string*, depending on whether Record is const, so the two
  // TextMember overloads share this body.
  if (const auto* member = std::get_if<std::string Engine::*>(&column.member)) {
    return Text{&(engine.**member)};
  }
  if (const auto* extra = std::get_if<ExtraFieldMember>(&column.member)) {
    // at throws for an index of 8 or more; the schema uses 0..7.
    return Text{&engine.cs.at(extra->index)};
  }
  // Int and bool columns, and columns without a member, have no text.
  return Text{nullptr};
}

}  // namespace

std::span<const EngineSchemaColumn> EngineSchema() {
  return kEngineSchema;
}

const EngineSchemaColumn* FindEngineColumn(std::string_view name) {
  for (const EngineSchemaColumn& column : kEngineSchema) {
    if (text::EqualsIgnoreCase(column.name, name)) {
      return &column;
    }
  }
  return nullptr;
}

std::string UnescapeTemplate(std::string_view stored) {
  // "#10" becomes a newline and "#13" a carriage return; for example, "a#10b" becomes "a" and "b"
  // on two lines.
  return text::ReplaceAll(text::ReplaceAll(stored, "#10", "\n"), "#13", "\r");
}

std::string* TextMember(const EngineSchemaColumn& column, Engine& engine) {
  return TextOf(column, engine);
}

const std::string* TextMember(const EngineSchemaColumn& column, const Engine& engine) {
  return TextOf(column, engine);
}

SqlValue StoredValue(const EngineSchemaColumn& column, const Engine& engine,
                     std::string_view engineFieldKey) {
  if (const auto* number = std::get_if<int Engine::*>(&column.member)) {
    // Ints are stored as 64-bit integers and bools as 1 or 0.
    return std::int64_t{engine.**number};
  }
  if (const auto* flag = std::get_if<bool Engine::*>(&column.member)) {
    return std::int64_t{engine.**flag ? 1 : 0};
  }
  const std::string* text = TextMember(column, engine);
  // A column without a member cannot supply a value, so naming one here throws.
  if (text == nullptr) {
    throw StoreError("the engine record carries no column " + std::string(column.name));
  }
  // Only Enciphered text is changed on the way to the store; every other text goes in as the
  // record holds it.
  return column.storage == Enciphered ? EncipherField(*text, engineFieldKey) : *text;
}

// For example, "id, name, hy, ..." in schema order, listing only columns that InRecord accepts.
std::string EngineRecordColumns() {
  std::string list;
  for (const EngineSchemaColumn& column : kEngineSchema) {
    if (column.InRecord()) {
      list += (list.empty() ? "" : ", ") + std::string(column.name);
    }
  }
  return list;
}

Engine ReadEngine(const Query& row, std::string_view engineFieldKey) {
  Engine engine;
  for (const EngineSchemaColumn& column : kEngineSchema) {
    if (const auto* number = std::get_if<int Engine::*>(&column.member)) {
      // Int columns are narrowed from the store's 64-bit value.
      engine.** number = static_cast<int>(row.Int(column.name));
    } else if (const auto* flag = std::get_if<bool Engine::*>(&column.member)) {
      engine.** flag = row.Bool(column.name);
    } else if (std::string* text = TextMember(column, engine)) {
      *text = row.Text(column.name);
      // Deciphering comes before unescaping, so the unescape works on the deciphered text.
      if (column.storage == Enciphered) {
        *text = DecipherField(*text, engineFieldKey);
      }
      if (column.IsTemplate()) {
        *text = UnescapeTemplate(*text);
      }
    }
  }
  return engine;
}

std::string EngineInsertSql(const std::vector<std::string_view>& columns) {
  // For example, {"name", "tableurl"} gives "insert into engine (name, tableurl) values (:name,
  // :tableurl)".
  return "insert into engine (" + ColumnList(columns, "") + ") values (" +
         ColumnList(columns, ":") + ")";
}

std::string EngineUpdateSql(const std::vector<std::string_view>& columns) {
  std::string assignments;
  for (const std::string_view name : columns) {
    const std::string_view column = RequireColumn(name).name;
    assignments +=
        (assignments.empty() ? "" : ", ") + std::string(column) + "=:" + std::string(column);
  }
  // For example, {"name"} gives "update engine set name=:name where id=:id". The :id parameter
  // still needs a value, either bound by the caller or bound by BindEngine because id was named
  // among the columns.
  return "update engine set " + assignments + " where id=:id";
}

std::string EngineCopySql(const std::vector<std::string_view>& setColumns,
                          const std::vector<std::string_view>& copiedColumns) {
  const std::string copied = ColumnList(copiedColumns, "");
  // Copies row :source into a new row. The setColumns take bound values and the copiedColumns take
  // the source row's values; :source is bound by the caller.
  return "insert into engine (" + ColumnList(setColumns, "") + ", " + copied + ") select " +
         ColumnList(setColumns, ":") + ", " + copied + " from engine where id=:source";
}

void BindEngine(Statement& statement, const Engine& engine,
                const std::vector<std::string_view>& columns, std::string_view engineFieldKey) {
  for (const std::string_view name : columns) {
    const EngineSchemaColumn& column = RequireColumn(name);
    // Named columns that InRecord rejects get no binding here. An unknown name throws when it is
    // reached, after any earlier columns have been bound.
    if (column.InRecord()) {
      statement.Bind(":" + std::string(column.name), StoredValue(column, engine, engineFieldKey));
    }
  }
}

}  // namespace qorvane::store
