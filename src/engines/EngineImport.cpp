#include "engines/EngineImport.h"

#include <exception>
#include <limits>
#include <optional>

#include "base/Strings.h"
#include "engines/EngineFile.h"
#include "engines/EngineFileFormat.h"
#include "store/EngineSchema.h"

namespace qorvane::engines {
namespace {

constexpr int kImportedSort = 10;

// The columns of an imported row: the fields of the line, the new id and the category, then
// the list flag, the order key and the user-made mark.
std::vector<std::string_view> ImportedColumns() {
  std::vector<std::string_view> columns{"id", "hy", "dq"};
  for (const store::EngineSchemaColumn& column : store::EngineSchema()) {
    if (column.filePosition) {
      columns.push_back(column.name);
    }
  }
  columns.insert(columns.end(), {"bz", "sort", "zdy"});
  return columns;
}

std::optional<int> StoreEngineLine(const store::Stores& stores, std::string_view line,
                                   const EngineCategory& category, bool keywordEngines,
                                   std::string_view engineFieldKey) {
  store::Engine engine = EngineFromLineFields(SplitEngineLine(line));
  // A nameless engine could not be told apart in any list.
  if (text::TrimControl(engine.NAME).empty()) {
    return std::nullopt;
  }
  engine.HY = category.hy;
  engine.DQ = category.dq;
  try {
    const auto id = text::ParseInteger(stores.NextId(store::StoreId::Engine, "engine", "id"));
    if (!id || *id > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    engine.ID = static_cast<int>(*id);
    const std::vector<std::string_view> columns = ImportedColumns();
    store::Statement insert =
        stores.Db(store::StoreId::Engine).Prepare(store::EngineInsertSql(columns));
    store::BindEngine(insert, engine, columns, engineFieldKey);
    insert.Bind(":bz", std::int64_t{keywordEngines ? 1 : 0})
        .Bind(":sort", std::int64_t{kImportedSort})
        .Bind(":zdy", std::int64_t{1});
    insert.Run();
    return engine.ID;
  } catch (const std::exception&) {
    // A company-name template the cipher cannot hold, or a statement the store refuses.
    return std::nullopt;
  }
}

bool EngineExists(const store::Stores& stores, int id) {
  return !stores.OpenMainQuery("select id from engine where id=?", {id}).Eof();
}

}  // namespace

ImportResult ImportEngineFile(const store::Stores& stores, const std::string& path,
                              const EngineCategory& category, bool keywordEngines,
                              std::string_view engineFieldKey) {
  ImportResult result;
  const EngineFileLines file = ReadEngineFile(path);
  if (!file.Read()) {
    result.refusal = file.refusal;
    return result;
  }
  bool committed = false;
  {
    // One transaction for the file: a commit per engine would cost a disk flush each. A line
    // that fails still undoes only its own statement.
    store::Transaction transaction(stores.Db(store::StoreId::Engine));
    for (const std::string& line : file.lines) {
      if (line.empty()) {
        continue;
      }
      if (const auto id = StoreEngineLine(stores, line, category, keywordEngines, engineFieldKey)) {
        result.engineIds.push_back(*id);
      } else {
        ++result.skippedLines;
      }
    }
    try {
      transaction.Commit();
      committed = true;
    } catch (const store::StoreError&) {
      // Rolled back; after a store failure SQLite may have ended the transaction early and
      // kept the later lines, so the store itself says which engines exist.
    }
  }
  if (!committed) {
    const std::size_t before = result.engineIds.size();
    std::erase_if(result.engineIds, [&stores](int id) { return !EngineExists(stores, id); });
    result.skippedLines += static_cast<int>(before - result.engineIds.size());
  }
  if (result.engineIds.empty()) {
    result.refusal = "the file holds no engine line that could be imported";
  }
  return result;
}

std::string ImportMessage(const ImportResult& result) {
  if (!result.Imported()) {
    return kImportFailed;
  }
  return std::string(kImportSucceeded) + "\n导入 " + std::to_string(result.engineIds.size()) +
         " 个引擎，跳过 " + std::to_string(result.skippedLines) + " 行";
}

}  // namespace qorvane::engines
