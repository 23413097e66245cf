/*
 * Turns a cleaning range into SQL over cominfo. An engine range becomes one engineid comparison. A
 * category range becomes a list of engine ids read from the main store's engine table.
 * NamesCategory decides which category ranges count; any other category range gives no engines and
 * no condition.
 */
#include "records/cleaning/CleaningRange.h"

namespace qorvane::records {
namespace {

// A category range names a category by one id > 0, or the keyword engines by both ids -1.
bool NamesCategory(const CleaningRange& range) {
  return range.kind == CleaningRange::Kind::Category &&
         (range.industryId > 0 || range.regionId > 0 ||
          (range.industryId == -1 && range.regionId == -1));
}

}  // namespace

std::vector<std::int64_t> CategoryEngineIds(const store::Stores& stores,
                                            const CleaningRange& range) {
  std::vector<std::int64_t> ids;
  if (!NamesCategory(range)) {
    return ids;
  }
  std::string condition = "bz=?";
  std::int64_t value = 1;
  // An industry id wins when both ids are set. Only the pair of -1s reaches the default bz=1.
  if (range.industryId > 0) {
    condition = "hy=?";
    value = range.industryId;
  } else if (range.regionId > 0) {
    condition = "dq=?";
    value = range.regionId;
  }
  store::Query query =
      stores.OpenMainQuery("select id from engine where " + condition + " order by id", {value});
  for (; !query.Eof(); query.Next()) {
    ids.push_back(query.Int(0));
  }
  return ids;
}

std::string RangeCondition(const store::Stores& stores, const CleaningRange& range) {
  if (range.kind == CleaningRange::Kind::Engine) {
    return " and engineid=" + std::to_string(range.engineId);
  }
  if (!NamesCategory(range)) {
    return {};
  }
  // The leading 0 keeps records without an engine in every category and keeps the list from being
  // empty: a category with no engines gives "in (0)".
  std::string condition = " and engineid in (0";
  for (const std::int64_t id : CategoryEngineIds(stores, range)) {
    condition += "," + std::to_string(id);
  }
  return condition + ")";
}

}  // namespace qorvane::records
