/*
 * Turns an editor draft into column/value pairs for table engine and writes them in one
 * transaction. SaveEngineDraft validates the draft first, then DraftValues builds the pairs: texts
 * are trimmed and cut to CP936 byte limits, and enciphered template columns are enciphered with
 * the engine field key. A new draft goes through InsertEngine, which adds id, plid, dq, hy and
 * zdy. An edited one goes through UpdateEngine, which first confirms the row still exists. Each
 * column name also serves as its bind parameter name, so Put keeps each column to one entry.
 */
#include "engines/authoring/EngineSaving.h"

#include <exception>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "base/Clock.h"
#include "base/Cp936.h"
#include "base/Strings.h"
#include "engines/authoring/DraftValidation.h"
#include "store/Cipher.h"
#include "store/Engine.h"
#include "store/EngineSchema.h"

namespace qorvane::engines {
namespace {

// Column (as table engine spells it) and the value it receives.
using ColumnValues = std::vector<std::pair<std::string_view, store::SqlValue>>;

// A later Put for the same column replaces the earlier entry and moves it to the end, so the last
// value set wins.
void Put(ColumnValues& values, std::string_view column, store::SqlValue value) {
  std::erase_if(values, [column](const auto& entry) { return entry.first == column; });
  values.emplace_back(column, std::move(value));
}

std::string LimitedBox(std::string_view box, std::size_t limit) {
  return text::CutToCp936Bytes(box, limit);
}

// Trimmed, cut to the box, and trimmed again in case the cut left a blank at the end.
std::string TrimmedBox(std::string_view box, std::size_t limit) {
  // Example: " x y " with limit 2 is trimmed to "x y", cut to "x ", then trimmed to "x".
  return std::string(text::TrimControl(LimitedBox(text::TrimControl(box), limit)));
}

void PutTemplates(ColumnValues& values, const std::vector<FieldTemplate>& templates,
                  std::string_view engineFieldKey) {
  for (const FieldTemplate& row : templates) {
    // Only template columns: a field caption row can never steer a value elsewhere.
    const store::EngineSchemaColumn* column = store::FindEngineColumn(row.fieldName);
    if (column == nullptr || !column->IsTemplate()) {
      continue;
    }
    // When two template rows name the same column, the later row wins through Put.
    Put(values, column->name,
        column->storage == store::ColumnStorage::Enciphered
            ? store::EncipherField(row.text, engineFieldKey)
            : row.text);
  }
}

ColumnValues DraftValues(const EngineDraft& draft, std::string_view engineFieldKey,
                         std::chrono::system_clock::time_point now) {
  // The list address is stored twice, as plurl and as tableurl.
  const std::string listAddress(text::TrimControl(draft.listAddress));
  ColumnValues values;
  Put(values, "plurl", listAddress);
  Put(values, "indexurl", TrimmedBox(draft.categoryPage, kCategoryPageLimit));
  Put(values, "name", TrimmedBox(draft.name, kNameLimit));
  Put(values, "note", LimitedBox(draft.note, kNoteLimit));
  Put(values, "tableurl", listAddress);
  Put(values, "tabletemplate", draft.listTemplate);
  Put(values, "cookie", LimitedBox(draft.cookie, kCookieLimit));
  // A start page box that does not hold a number stores 0.
  Put(values, "wcpage", std::int64_t{BoxNumber(draft.startPage).value_or(0)});
  Put(values, "bm", std::int64_t{store::KnownEncoding(draft.bm)});
  Put(values, "refererbz", std::int64_t{draft.referer ? 1 : 0});
  Put(values, "zt", std::int64_t{store::kStateWaiting});
  PutTemplates(values, draft.templates, engineFieldKey);
  if (draft.keywordEngine) {
    // A keyword engine's page count is what its searches find; a stored one stays.
    if (draft.isNew) {
      Put(values, "pagecount", std::int64_t{1});
    }
    // Only keyword engines keep a page parameter; a category engine stores an empty pagecs.
    Put(values, "pagecs", draft.pageParameter);
  } else {
    // An edited keyword engine puts no pagecount at all, so the update leaves the stored value as
    // it is; a category engine always writes its box value, or 0.
    Put(values, "pagecount", std::int64_t{BoxNumber(draft.pageCount).value_or(0)});
    Put(values, "pagecs", std::string());
  }
  Put(values, "bz", std::int64_t{draft.keywordEngine ? 1 : 0});
  Put(values, "updateDate", LocalTimeText(now));
  return values;
}

int NextNumber(const store::Stores& stores, std::string_view column) {
  // NextId returns text. A non-number, or a value above int's range, throws StoreError, and
  // SaveEngineDraft reports it as the failure text.
  const auto next = text::ParseInteger(stores.NextId(store::StoreId::Engine, "engine", column));
  if (!next || *next > std::numeric_limits<int>::max()) {
    throw store::StoreError("no next " + std::string(column) + " for table engine");
  }
  return static_cast<int>(*next);
}

void Run(const store::Stores& stores, const std::string& sql, const ColumnValues& values,
         std::optional<int> id) {
  store::Statement statement = stores.Db(store::StoreId::Engine).Prepare(sql);
  for (const auto& [column, value] : values) {
    // Each value binds under ":" plus its column name, the same names Columns(values) hands to the
    // SQL builders.
    statement.Bind(":" + std::string(column), value);
  }
  // Only an update binds :id; an insert carries id among its columns.
  if (id) {
    statement.Bind(":id", std::int64_t{*id});
  }
  statement.Run();
}

std::vector<std::string_view> Columns(const ColumnValues& values) {
  std::vector<std::string_view> columns;
  columns.reserve(values.size());
  for (const auto& entry : values) {
    columns.push_back(entry.first);
  }
  return columns;
}

// Takes the values by copy because it adds id, plid, zdy and, when given, dq and hy. A negative
// region or industry id leaves that column out.
int InsertEngine(const store::Stores& stores, const EngineDraft& draft, ColumnValues values) {
  const int id = NextNumber(stores, "id");
  Put(values, "id", std::int64_t{id});
  Put(values, "plid", std::int64_t{NextNumber(stores, "plid")});
  if (draft.regionId >= 0) {
    Put(values, "dq", std::int64_t{draft.regionId});
  }
  if (draft.industryId >= 0) {
    Put(values, "hy", std::int64_t{draft.industryId});
  }
  Put(values, "zdy", std::int64_t{1});
  Run(stores, store::EngineInsertSql(Columns(values)), values, std::nullopt);
  return id;
}

// False when the engine is no longer stored.
bool UpdateEngine(const store::Stores& stores, int id, const ColumnValues& values) {
  // Checks for the row first, so a deleted engine gives false and kEngineGone instead of an update
  // that changes no rows.
  if (stores.OpenMainQuery("select id from engine where id=?", {id}).Eof()) {
    return false;
  }
  Run(stores, store::EngineUpdateSql(Columns(values)), values, id);
  return true;
}

}  // namespace

SaveOutcome SaveEngineDraft(const store::Stores& stores, const EngineDraft& draft,
                            std::string_view engineFieldKey,
                            std::chrono::system_clock::time_point now) {
  SaveOutcome outcome;
  // Validation touches no store; a failed check returns before any value is built or any
  // transaction is opened.
  outcome.problem = ValidateDraft(draft);
  if (outcome.problem) {
    return outcome;
  }
  try {
    const ColumnValues values = DraftValues(draft, engineFieldKey, now);
    store::Transaction transaction(stores.Db(store::StoreId::Engine));
    if (draft.isNew) {
      outcome.engineId = InsertEngine(stores, draft, values);
    } else if (UpdateEngine(stores, draft.engineId, values)) {
      outcome.engineId = draft.engineId;
    } else {
      // Returns without Commit, so nothing from this transaction is committed.
      outcome.failure = kEngineGone;
      return outcome;
    }
    transaction.Commit();
  } catch (const std::exception& e) {
    outcome.failure = e.what();
    // Clears engineId so a failed save never reports an id, even one taken by the insert before
    // the exception.
    outcome.engineId = 0;
  }
  return outcome;
}

}  // namespace qorvane::engines
