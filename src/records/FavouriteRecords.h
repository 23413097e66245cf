#pragma once

// Stored records into and out of the favourites: a record belongs to at most one folder
// (cominfo.favid, 0 for none). Refusals throw FavouritesError with the user's message.

#include <cstdint>
#include <vector>

#include "records/FavouritesError.h"
#include "store/Stores.h"

namespace qorvane::records {

// Puts the records into the folder, out of any folder they were in. Returns how many stored
// records moved; ids of no stored record are passed over.
int PutIntoFolder(const store::Stores& stores, std::int64_t folderId,
                  const std::vector<std::int64_t>& recordIds);

// Takes the records out of the favourites; they stay stored. Returns how many changed.
int TakeOutOfFavourites(const store::Stores& stores, const std::vector<std::int64_t>& recordIds);

}  // namespace qorvane::records
