#pragma once

// How many records each engine and each favourites folder holds, kept by triggers in table
// cominfo_tally of the company store, so a listing's page count needs no count of a whole
// engine's records.

#include <cstdint>
#include <optional>

#include "store/Stores.h"

namespace qorvane::store {

enum class TallyKind { Engine = 0, Folder = 1 };

// Makes the tally and its triggers when the store lacks any of them (an older store, or a
// table cominfo made anew), counting the records it holds. Errors leave the store as it was;
// the listings then count.
void AddRecordTally(const Stores& stores);

// The records of that engine or folder; nullopt when the store keeps no tally.
std::optional<std::int64_t> TalliedRecords(const Database& company, TallyKind kind,
                                           std::int64_t id);

}  // namespace qorvane::store
