#include "records/maintenance/EngineReset.h"

#include <vector>

namespace qorvane::records {
namespace {

using store::SqlValue;

// The ids of the engines a condition with one bound value selects.
std::vector<std::int64_t> EngineIds(const store::Stores& stores, const std::string& condition,
                                    std::int64_t value) {
  std::vector<std::int64_t> ids;
  for (store::Query query = stores.OpenMainQuery(
           "select id from engine where " + condition + " order by id", {value});
       !query.Eof(); query.Next()) {
    ids.push_back(query.Int(0));
  }
  return ids;
}

// Runs the statement once for every id, in one transaction; the rows it changed.
std::int64_t RunForEach(const store::Database& db, std::string_view sql,
                        const std::vector<std::int64_t>& ids) {
  std::int64_t changed = 0;
  store::Transaction transaction(db);
  store::Statement statement = db.Prepare(sql);
  for (const std::int64_t id : ids) {
    statement.Bind(1, SqlValue(id));
    statement.Run();
    changed += db.Changes();
  }
  transaction.Commit();
  return changed;
}

// The progress goes first: a crash before the records are deleted then leaves records that
// the next search finds again, never pages marked done whose records are gone.
ResetResult ResetAndDelete(const store::Stores& stores, const std::vector<std::int64_t>& resetIds,
                           const std::vector<std::int64_t>& deleteIds) {
  ResetResult result;
  result.enginesReset =
      static_cast<int>(RunForEach(stores.Db(store::StoreId::Engine),
                                  "update engine set zt=0, resultcount=0, wcpage=0, PageIndex=0,"
                                  " pagecount=case when bz=1 then 1 else pagecount end where id=?",
                                  resetIds));
  result.recordsRemoved = RunForEach(stores.Db(store::StoreId::Company),
                                     "delete from cominfo where engineid=?", deleteIds);
  return result;
}

ResetResult Refused(std::string why) {
  ResetResult result;
  result.refusal = std::move(why);
  return result;
}

}  // namespace

ResetResult ClearEngine(const store::Stores& stores, int engineId) {
  const std::vector<std::int64_t> engine = EngineIds(stores, "id=?", engineId);
  if (engine.empty()) {
    return Refused("no engine with id " + std::to_string(engineId));
  }
  return ResetAndDelete(stores, engine, engine);
}

ResetResult ResetCategory(const store::Stores& stores, const store::CategoryRecord& category) {
  const bool industry = category.CategoryKind == store::kKindIndustry;
  if (category.id <= 0 || stores
                              .OpenMainQuery(std::string("select id from ") +
                                                 (industry ? "hyb" : "dqb") + " where id=?",
                                             {std::int64_t{category.id}})
                              .Eof()) {
    return Refused(std::string("no ") + (industry ? "industry" : "region") + " category with id " +
                   std::to_string(category.id));
  }
  const std::string filed = industry ? "hy=?" : "dq=?";
  // Records go for every engine filed there; the search restarts for those its list shows.
  return ResetAndDelete(stores, EngineIds(stores, "bz=0 and " + filed, category.id),
                        EngineIds(stores, filed, category.id));
}

ResetResult ResetKeywordEngines(const store::Stores& stores) {
  const std::vector<std::int64_t> ids = EngineIds(stores, "bz=?", 1);
  return ResetAndDelete(stores, ids, ids);
}

}  // namespace qorvane::records
