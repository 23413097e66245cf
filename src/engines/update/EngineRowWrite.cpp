/*
 * Turns one parsed engine row into a single insert or update on the engine store. WriteEngineRow
 * looks up the local row by engineid. ValuesOf then converts each file column to a typed value, or
 * returns a refusal that leaves the table untouched. The resulting column list selects the store's
 * generated update or insert statement, whose placeholders are bound by ":" plus the column name
 * and by ":id". Number columns are recognised from the live table's declared types.
 */
#include "engines/update/EngineRowWrite.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "base/Cp936.h"
#include "base/Strings.h"
#include "store/Cipher.h"
#include "store/EngineSchema.h"

namespace qorvane::engines {
namespace {

using store::SqlValue;

// The widths of the engine table's limited text columns, in CP936 bytes.
constexpr std::pair<std::string_view, std::size_t> kTextWidths[] = {{"engineid", 50}};

// The local search progress, which an update never overwrites.
constexpr std::string_view kProgressColumns[] = {"zt", "wxresult", "wcpage"};

struct ColumnValue {
  std::string_view column;  // the table's spelling
  SqlValue value;
};

// Matched without regard to case, so a file's "ZT" counts as zt.
bool IsProgressColumn(std::string_view column) {
  return std::ranges::any_of(kProgressColumns, [&](std::string_view name) {
    return text::EqualsIgnoreCase(name, column);
  });
}

// The declared type of each column as the local table has it.
bool IsNumberColumn(const store::Stores& stores, std::string_view column) {
  store::Query info = stores.OpenMainQuery(
      "select type from pragma_table_info('engine') where name = ?", {std::string(column)});
  if (info.Eof()) {
    return false;
  }
  // Upper-cased so that any declared type containing INT or BOOL counts as a number; "bigint",
  // "tinyint(1)" and "boolean" match, while "varchar(50)" does not.
  const std::string type = text::ToUpperAscii(info.Text(0));
  return type.find("INT") != std::string::npos || type.find("BOOL") != std::string::npos;
}

std::optional<SqlValue> NumberValue(std::string_view text) {
  const std::string_view trimmed = text::TrimControl(text);
  // "true" and "false" in any case become 1 and 0. Any other text must parse as an integer after
  // trimming, or the caller refuses the whole row.
  if (text::EqualsIgnoreCase(trimmed, "true")) {
    return SqlValue{std::int64_t{1}};
  }
  if (text::EqualsIgnoreCase(trimmed, "false")) {
    return SqlValue{std::int64_t{0}};
  }
  const auto number = text::ParseInteger(trimmed);
  return number ? std::optional<SqlValue>(*number) : std::nullopt;
}

SqlValue TextValue(std::string_view column, std::string_view text) {
  // Invalid UTF-8 is repaired first. Columns listed in kTextWidths are then cut to their CP936
  // byte width; for example, engineid is cut to 50 bytes.
  std::string value = text::SanitizeUtf8(text);
  for (const auto& [name, width] : kTextWidths) {
    if (text::EqualsIgnoreCase(name, column)) {
      value = text::CutToCp936Bytes(value, width);
    }
  }
  // For example, "2008-06-13T10:20:30" becomes "2008-06-13 10:20:30". Only a 'T' at index 10,
  // right after a yyyy-mm-dd date, is replaced.
  if (text::EqualsIgnoreCase(column, "updateDate") && value.size() > 10 && value[10] == 'T') {
    value[10] = ' ';  // recordsets write date-times with a "T"; the store keeps a blank
  }
  return value;
}

// The values to write, or a refusal.
std::optional<std::vector<ColumnValue>> ValuesOf(const store::Stores& stores,
                                                 const EngineXmlRow& row, bool existing,
                                                 std::string_view engineFieldKey,
                                                 std::string& refusal) {
  std::vector<ColumnValue> values;
  for (const auto& [name, text] : row.columns) {
    const store::EngineSchemaColumn* column = store::FindEngineColumn(name);
    if (column == nullptr) {
      refusal = "table engine has no column " + name;
      return std::nullopt;
    }
    // The file's id is skipped because the local id is chosen below. Progress columns are skipped
    // only on updates, so a new row does take them from the file. A column repeated in the file
    // keeps its first value.
    if (text::EqualsIgnoreCase(column->name, "id") ||
        (existing && IsProgressColumn(column->name)) ||
        std::ranges::any_of(values,
                            [&](const ColumnValue& v) { return v.column == column->name; })) {
      continue;
    }
    // A missing attribute becomes SQL null, whatever the column's type.
    if (!text) {
      values.push_back({column->name, nullptr});
    } else if (IsNumberColumn(stores, column->name)) {
      auto number = NumberValue(*text);
      if (!number) {
        refusal = "column " + std::string(column->name) + " needs a number";
        return std::nullopt;
      }
      values.push_back({column->name, std::move(*number)});
    } else {
      // Enciphered columns are only checked against the key; the text is written as given, still
      // enciphered.
      if (column->storage == store::ColumnStorage::Enciphered &&
          !store::DeciphersAsField(*text, engineFieldKey)) {
        refusal = "column " + std::string(column->name) + " does not decipher";
        return std::nullopt;
      }
      values.push_back({column->name, TextValue(column->name, *text)});
    }
  }
  return values;
}

std::optional<std::int64_t> LocalEngineId(const store::Stores& stores, std::string_view identity) {
  // Ordered by id, so that when engineids repeat, the row with the lowest id is the one changed.
  store::Query found = stores.OpenMainQuery("select id from engine where engineid = ? order by id",
                                            {std::string(identity)});
  return found.Eof() ? std::nullopt : std::optional(found.Int(0));
}

}  // namespace

EngineRowWriteResult WriteEngineRow(const store::Stores& stores, const EngineXmlRow& row,
                                    std::string_view identity, std::string_view engineFieldKey) {
  EngineRowWriteResult result;
  const store::Database& db = stores.Db(store::StoreId::Engine);
  // The lookup, the id choice and the write share this transaction; Commit is reached only after
  // the statement has run.
  store::Transaction transaction(db);
  const std::optional<std::int64_t> existing = LocalEngineId(stores, identity);
  const auto values = ValuesOf(stores, row, existing.has_value(), engineFieldKey, result.refusal);
  if (!values) {
    return result;
  }
  std::vector<std::string_view> columns;
  for (const ColumnValue& value : *values) {
    columns.push_back(value.column);
  }
  if (existing) {
    result.id = *existing;
  } else {
    // NextId gives text; text that does not parse as an integer is treated as no free id.
    const auto next = text::ParseInteger(stores.NextId(store::StoreId::Engine, "engine", "id"));
    if (!next) {
      throw store::StoreError("no free engine id");
    }
    result.id = *next;
    // The id is added to the insert's column list. An update leaves it out of the list but still
    // gets ":id" bound below.
    columns.emplace_back("id");
  }
  // Every file column was skipped, for example a file holding only id and progress columns, so the
  // existing row counts as written, unchanged.
  if (existing && columns.empty()) {
    result.written = true;
    return result;
  }
  store::Statement statement =
      db.Prepare(existing ? store::EngineUpdateSql(columns) : store::EngineInsertSql(columns));
  for (const ColumnValue& value : *values) {
    statement.Bind(":" + std::string(value.column), value.value);
  }
  statement.Bind(":id", SqlValue{result.id});
  statement.Run();
  transaction.Commit();
  result.written = true;
  result.added = !existing;
  return result;
}

}  // namespace qorvane::engines
