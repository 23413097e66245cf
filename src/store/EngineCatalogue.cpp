/*
 * Turns an engine-list selection into a query on table engine, reads each row into an Engine
 * through ReadEngine, and builds the caption, state and page-count texts the lists show.
 * SelectionCondition picks the WHERE text; when it is empty, LoadEngines returns no engines
 * without querying the store. Deleting an engine also removes its enginecheck rows and the company
 * store's failedpage rows. ParseIdList and JoinIdList convert between id vectors and the
 * comma-joined id text stored for a schedule node.
 */
#include "store/EngineCatalogue.h"

#include <cstdio>
#include <limits>

#include "base/Strings.h"
#include "store/EngineSchema.h"

namespace qorvane::store {
namespace {

// The WHERE condition of a selection, or empty when the selection lists no engine.
std::string SelectionCondition(const EngineSelection& selection) {
  // The order of checks decides which field wins. The keyword flag beats any id, and a positive
  // region beats a positive industry; for example, region 3 with industry 5 gives "bz=0 and dq=3".
  if (selection.keywordList) {
    return "bz=1";
  }
  if (selection.regionId > 0) {
    return "bz=0 and dq=" + std::to_string(selection.regionId);
  }
  if (selection.industryId > 0) {
    return "bz=0 and hy=" + std::to_string(selection.industryId);
  }
  // Region -2 is the schedule node. If its id text yields no valid id, the condition stays empty
  // and the list gets no engines.
  if (selection.regionId == -2) {
    const std::vector<int> ids = ParseIdList(selection.taskEngineIds);
    if (!ids.empty()) {
      // ParseIdList keeps only non-negative ints, so only digits and commas go into this SQL text.
      return "bz=0 and id in (" + JoinIdList(ids) + ")";
    }
  }
  return {};
}

// The store's 64-bit integer is narrowed to int.
int IntColumn(const Query& query, std::string_view column) {
  return static_cast<int>(query.Int(column));
}

// The page parameter belongs to keyword engines; category list rows leave it empty.
Engine EngineFromRow(const Query& query, bool keywordList, std::string_view engineFieldKey) {
  Engine engine = ReadEngine(query, engineFieldKey);
  if (!keywordList) {
    // Category rows are loaded with an empty pagecs even when the stored row has a value.
    engine.pagecs.clear();
  }
  return engine;
}

}  // namespace

std::string EngineStateName(int zt) {
  switch (zt) {
    case kStateWaiting:
      return "待搜索";
    case kStateSearching:
      return "搜索中";
    case kStatePaused:
      return "搜索暂停";
    case kStateFinished:
      return "搜索完成";
    default:
      return {};
  }
}

std::string RowCaption(int position) {
  char buffer[16];
  // Position 7 gives "  7". Positions above 999 simply grow wider, and 16 bytes hold any int with
  // its sign.
  std::snprintf(buffer, sizeof buffer, "%3d", position);
  return buffer;
}

std::string PageCountCell(const Engine& engine, bool keywordList) {
  std::string cell = std::to_string(engine.wcpage) + "/";
  // A keyword engine with PAGECOUNT 0 or 1 and wcpage 4 shows "4/未知". A category engine with
  // wcpage 4 and PAGECOUNT 10 shows "4/10".
  if (keywordList && engine.PAGECOUNT <= 1) {
    return cell + "未知";
  }
  return cell + std::to_string(engine.PAGECOUNT);
}

std::vector<Engine> LoadEngines(const Stores& stores, const EngineSelection& selection,
                                std::string_view engineFieldKey) {
  std::vector<Engine> engines;
  const std::string condition = SelectionCondition(selection);
  if (condition.empty()) {
    return engines;
  }
  // The sort values that EngineList::MoveRow writes decide the order first; the name only breaks
  // ties.
  Query query = stores.OpenMainQuery("select " + EngineRecordColumns() + " from engine where " +
                                     condition + " order by sort, name collate PINYIN");
  for (; !query.Eof(); query.Next()) {
    engines.push_back(EngineFromRow(query, selection.keywordList, engineFieldKey));
  }
  return engines;
}

std::optional<Engine> LoadEngine(const Stores& stores, int id, bool keywordList,
                                 std::string_view engineFieldKey) {
  const Query query = stores.OpenMainQuery("select " + EngineRecordColumns() +
                                           " from engine where id=" + std::to_string(id));
  // Only the first row is read.
  if (query.Eof()) {
    return std::nullopt;
  }
  return EngineFromRow(query, keywordList, engineFieldKey);
}

bool DeleteEngine(const Stores& stores, int id) {
  stores.Exec(StoreId::Engine, "delete from engine where id=?", {std::int64_t{id}});
  // deleted reports only the engine row. The two cleanups below run whether or not such a row
  // existed.
  const bool deleted = stores.Db(StoreId::Engine).Changes() > 0;
  // Its last health check would otherwise be taken for that of a new engine given its id.
  stores.ExecSQL(StoreId::Engine, "delete from enginecheck where engineid=" + std::to_string(id));
  // So are its failed pages, which nothing could fetch again.
  stores.ExecSQL(StoreId::Company, "delete from failedpage where engineid=" + std::to_string(id));
  return deleted;
}

std::vector<PickerRow> LoadEnginePicker(const Stores& stores) {
  std::vector<PickerRow> rows;
  Query query =
      stores.OpenMainQuery("select id,name,PAGECOUNT, resultcount from engine order by bz,dq,hy");
  for (; !query.Eof(); query.Next()) {
    PickerRow row;
    row.id = IntColumn(query, "id");
    // The caption is the row's position in the picker, not the engine id.
    row.caption = RowCaption(static_cast<int>(rows.size()) + 1);
    row.name = query.Text("name");
    row.pagecount = IntColumn(query, "PAGECOUNT");
    row.resultcount = IntColumn(query, "resultcount");
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string JoinIdList(const std::vector<int>& ids) {
  std::string joined;
  for (const int id : ids) {
    // For example, {3, 7} gives "3,7", and an empty vector gives an empty text.
    joined += (joined.empty() ? "" : ",") + std::to_string(id);
  }
  return joined;
}

std::vector<int> ParseIdList(std::string_view ids) {
  std::vector<int> result;
  for (const std::string& part : text::Split(ids, ",")) {
    const auto id = text::ParseInteger(part);
    // Parts that are no number, are negative or do not fit an int are dropped; for example,
    // "3,x,-1,9" gives {3, 9}.
    if (id && *id >= 0 && *id <= std::numeric_limits<int>::max()) {
      result.push_back(static_cast<int>(*id));
    }
  }
  return result;
}

}  // namespace qorvane::store
