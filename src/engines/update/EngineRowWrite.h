#pragma once

// Writes an engine row of the update server into the engine store.

#include <cstdint>
#include <string>
#include <string_view>

#include "engines/update/EngineXmlFile.h"
#include "store/Stores.h"

namespace qorvane::engines {

struct EngineRowWriteResult {
  bool written = false;
  bool added = false;   // a new row; otherwise the existing one was changed
  std::int64_t id = 0;  // the local id of the row written
  std::string refusal;  // why nothing was written
};

// Finds the local engine whose engineid is the identity (bound, never formatted into SQL):
// the first one found is changed, keeping its search progress (zt, wxresult, wcpage); with
// none, a row is added with the next free id. Every column of the file is written by the
// store's own name of it; the file's id is never used. Numbers and switches must be numbers,
// a text longer than its column is cut without splitting a character, and ComName, stored
// enciphered as in the store, must decipher with the installation's key. A file naming a
// column the table lacks, or failing any of these, changes nothing. Store failures reach the
// caller as StoreError, with nothing written.
EngineRowWriteResult WriteEngineRow(const store::Stores& stores, const EngineXmlRow& row,
                                    std::string_view identity, std::string_view engineFieldKey);

}  // namespace qorvane::engines
