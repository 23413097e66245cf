/*
 * Looks up the code an engine's site uses for a region name in table dqdyb, and wraps that look-up
 * as a callable bound to one engine.
 */
#include "harvest/address/RegionCode.h"

namespace qorvane::harvest {

std::string GetRegionCode(const store::Stores& stores, std::int64_t engineId,
                          std::string_view regionName) {
  try {
    const store::Query query =
        stores.OpenMainQuery("select dycode from dqdyb where engineid = ? and dqname = ?",
                             {engineId, std::string(regionName)});
    // Only the first row is read; no row gives an empty code, as does a store error.
    return query.Eof() ? std::string() : query.Text(0);
  } catch (const store::StoreError&) {
    return {};
  }
}

RegionCodeLookup RegionCodesOf(const store::Stores& stores, std::int64_t engineId) {
  // The lambda holds a reference to stores, not a copy of them.
  return [&stores, engineId](std::string_view regionName) {
    return GetRegionCode(stores, engineId, regionName);
  };
}

}  // namespace qorvane::harvest
