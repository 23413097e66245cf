/*
 * Renders the demo category, engines and region codes as SQL INSERT text for the engine store.
 * DemoSeedSql writes the dqb row first, then one engine statement for each DemoEngineRows entry in
 * list order, then the dqdyb rows. Each engine statement walks EngineSchema twice: first escaping
 * the template columns in a copy, then collecting every column that has a value from the record or
 * from the demo row.
 */
#include "tools/demo/DemoSeed.h"

#include <optional>

#include "base/Strings.h"
#include "store/EngineSchema.h"
#include "store/InstallConfig.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::demo {
namespace {

// Embedded single quotes are doubled, so O'Neil becomes 'O''Neil'.
std::string Quoted(std::string_view text) {
  return "'" + text::ReplaceAll(text, "'", "''") + "'";
}

// The stored form of a field template: the loader turns "#10" and "#13" back into line
// breaks.
std::string Escaped(std::string_view fieldTemplate) {
  // Carriage returns are replaced before line feeds, so "a\r\nb" becomes "a#13#10b".
  return text::ReplaceAll(text::ReplaceAll(fieldTemplate, "\r", "#13"), "\n", "#10");
}

// Integers are written bare; any other value is read as a string and quoted.
std::string Literal(const store::SqlValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    return std::to_string(*number);
  }
  return Quoted(std::get<std::string>(value));
}

// The demo row's value of a column the engine record does not carry.
std::optional<store::SqlValue> RowValue(const DemoEngineRow& row, std::string_view column) {
  // zdy is always 0, bz is 1 only for the keyword engine, and any other column yields nothing, so
  // it is left out of the statement.
  if (column == "note") {
    return row.note;
  }
  if (column == "bz") {
    return std::int64_t{row.keyword ? 1 : 0};
  }
  if (column == "sort") {
    return std::int64_t{row.sort};
  }
  if (column == "zdy") {
    return std::int64_t{0};
  }
  if (column == "indexurl") {
    return row.indexUrl;
  }
  return std::nullopt;
}

// The copy leaves the caller's row with its in-memory templates. A column without a value adds
// neither a name nor a literal, which keeps the two lists aligned.
std::string EngineStatement(const DemoEngineRow& row, std::string_view engineFieldKey) {
  store::Engine engine = row.engine;
  for (const store::EngineSchemaColumn& column : store::EngineSchema()) {
    if (column.IsTemplate()) {
      std::string& text = *store::TextMember(column, engine);
      text = Escaped(text);
    }
  }
  std::string columns;
  std::string values;
  for (const store::EngineSchemaColumn& column : store::EngineSchema()) {
    const std::optional<store::SqlValue> value =
        column.InRecord() ? store::StoredValue(column, engine, engineFieldKey)
                          : RowValue(row, column.name);
    if (value) {
      columns += (columns.empty() ? "" : ", ") + std::string(column.name);
      values += (values.empty() ? "" : ", ") + Literal(*value);
    }
  }
  return "INSERT INTO engine (" + columns + ") VALUES (" + values + ");\n";
}

}  // namespace

std::string DemoSeedSql(int port) {
  const DemoCategoryRow category = DemoCategory();
  std::string sql = "INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (" +
                    std::to_string(category.id) + ", " + Quoted(category.name) + ", " +
                    std::to_string(category.parentId) + ", " + Quoted(category.keyword) + ", " +
                    std::to_string(category.sortId) + ");\n";
  // The default install configuration supplies the key that StoredValue is given for every engine.
  const std::string engineFieldKey = store::InstallConfig{}.engineFieldKey;
  for (const DemoEngineRow& row : DemoEngineRows(port)) {
    sql += EngineStatement(row, engineFieldKey);
  }
  for (const RegionCodeRow& code : DemoRegionCodes()) {
    sql += "INSERT INTO dqdyb (engineid, dqname, dycode) VALUES (" + std::to_string(code.engineId) +
           ", " + Quoted(code.regionName) + ", " + Quoted(code.code) + ");\n";
  }
  return sql;
}

}  // namespace qorvane::demo
