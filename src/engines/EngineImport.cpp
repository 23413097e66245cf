#include "engines/EngineImport.h"

#include <exception>
#include <limits>
#include <optional>

#include "base/Strings.h"
#include "engines/EngineFile.h"
#include "engines/EngineFileFormat.h"
#include "store/Cipher.h"
#include "store/Settings.h"

namespace qorvane::engines {
namespace {

constexpr int kImportedSort = 10;

constexpr std::string_view kInsertEngine =
    "insert into engine (id, name, tabletemplate, tableurl, ComName, ComLxr, ComZW, ComJYFW, "
    "ComTel, ComFax, ComAddress, ComPostCode, ComEmail, ComUrl, jj, pagecount, commobile, "
    "cookie, pagecs, refererbz, bm, cs1, cs2, cs3, cs4, cs5, cs6, hy, dq, bz, sort, zdy) "
    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?)";

std::optional<int> StoreEngineLine(const store::Stores& stores, std::string_view line,
                                   const EngineCategory& category, bool keywordEngines,
                                   std::string_view engineFieldKey) {
  const std::vector<std::string> fields = SplitEngineLine(line);
  const auto field = [&fields](std::size_t position) -> std::string {
    return position < fields.size() ? fields[position] : std::string();
  };
  try {
    const auto id = text::ParseInteger(stores.NextId(store::StoreId::Engine, "engine", "id"));
    if (!id || *id > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    std::vector<store::SqlValue> values{
        *id,
        field(kLineName),
        field(kLineTableTemplate),
        field(kLineTableUrl),
        store::EncipherField(field(kLineComName), engineFieldKey),
        field(kLineComLxr),
        field(kLineComZW),
        field(kLineComJYFW),
        field(kLineComTel),
        field(kLineComFax),
        field(kLineComAddress),
        field(kLineComPostCode),
        field(kLineComEmail),
        field(kLineComUrl),
        field(kLineJj),
        std::int64_t{store::DigitsToInt(field(kLinePageCount))},
        field(kLineCommobile),
        field(kLineCookie),
        field(kLinePagecs),
        std::int64_t{store::IsOn(field(kLineReferer)) ? 1 : 0},
        std::int64_t{store::DigitsToInt(field(kLineBm))},
    };
    for (std::size_t i = 0; i < kLineExtraFieldCount; ++i) {
      values.emplace_back(field(kLineCs1 + i));
    }
    values.insert(values.end(), {std::int64_t{category.hy}, std::int64_t{category.dq},
                                 std::int64_t{keywordEngines ? 1 : 0}, std::int64_t{kImportedSort},
                                 std::int64_t{1}});
    stores.Db(store::StoreId::Engine).Exec(kInsertEngine, values);
    return static_cast<int>(*id);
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
  const std::optional<std::vector<std::string>> lines = ReadEngineFile(path);
  if (!lines) {
    return result;
  }
  result.fileRead = true;
  bool committed = false;
  {
    // One transaction for the file: a commit per engine would cost a disk flush each. A line
    // that fails still undoes only its own statement.
    store::Transaction transaction(stores.Db(store::StoreId::Engine));
    for (const std::string& line : *lines) {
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
  return result;
}

}  // namespace qorvane::engines
