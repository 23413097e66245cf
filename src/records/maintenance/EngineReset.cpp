#include "records/maintenance/EngineReset.h"

#include <vector>

#include "store/EngineCatalogue.h"

namespace qorvane::records {
namespace {

std::vector<int> EngineIds(const store::Stores& stores, const std::string& condition) {
  std::vector<int> ids;
  for (store::Query query = stores.OpenMainQuery("select id from engine where " + condition);
       !query.Eof(); query.Next()) {
    ids.push_back(static_cast<int>(query.Int(0)));
  }
  return ids;
}

// The progress goes first: a crash before the records are deleted then leaves records that
// the next search finds again, never pages marked done whose records are gone.
ResetResult ResetAndDelete(const store::Stores& stores, const std::vector<int>& resetIds,
                           const std::vector<int>& deleteIds) {
  ResetResult result;
  if (!resetIds.empty()) {
    stores.Db(store::StoreId::Engine)
        .Exec(
            "update engine set zt=0, resultcount=0, wcpage=0, PageIndex=0,"
            " pagecount=case when bz=1 then 1 else pagecount end where id in (" +
            store::JoinIdList(resetIds) + ")");
    result.enginesReset = stores.Db(store::StoreId::Engine).Changes();
  }
  if (!deleteIds.empty()) {
    const store::Database& company = stores.Db(store::StoreId::Company);
    company.Exec("delete from cominfo where engineid in (" + store::JoinIdList(deleteIds) + ")");
    result.recordsRemoved = company.Changes();
  }
  return result;
}

ResetResult Refused(std::string why) {
  ResetResult result;
  result.refusal = std::move(why);
  return result;
}

}  // namespace

ResetResult ClearEngine(const store::Stores& stores, int engineId) {
  if (stores.OpenMainQuery("select id from engine where id=?", {std::int64_t{engineId}}).Eof()) {
    return Refused("no engine with id " + std::to_string(engineId));
  }
  return ResetAndDelete(stores, {engineId}, {engineId});
}

ResetResult ResetCategory(const store::Stores& stores, const store::CategoryRecord& category) {
  const bool industry = category.CategoryKind == store::kKindIndustry;
  const std::string kindName = industry ? "industry" : "region";
  const std::string id = std::to_string(category.id);
  if (category.id <= 0 ||
      stores
          .OpenMainQuery("select id from " + std::string(industry ? "hyb" : "dqb") +
                         " where id=" + id)
          .Eof()) {
    return Refused("no " + kindName + " category with id " + id);
  }
  const std::string filed = std::string(industry ? "hy=" : "dq=") + id;
  // Records go for every engine filed there; the search restarts for those its list shows.
  return ResetAndDelete(stores, EngineIds(stores, "bz=0 and " + filed), EngineIds(stores, filed));
}

ResetResult ResetKeywordEngines(const store::Stores& stores) {
  const std::vector<int> ids = EngineIds(stores, "bz=1");
  return ResetAndDelete(stores, ids, ids);
}

}  // namespace qorvane::records
