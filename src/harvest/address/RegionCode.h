#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "harvest/address/UrlComposition.h"
#include "store/Stores.h"

namespace qorvane::harvest {

// The code the engine's site uses for a region (table dqdyb of the engine store); empty
// when there is none or the query fails. Runs on the owner thread of the stores.
std::string GetRegionCode(const store::Stores& stores, std::int64_t engineId,
                          std::string_view regionName);

// A look-up for SubstituteKeys that reads the engine's region codes from the stores; the
// stores must outlive it, and it must be called on their owner thread.
RegionCodeLookup RegionCodesOf(const store::Stores& stores, std::int64_t engineId);

}  // namespace qorvane::harvest
