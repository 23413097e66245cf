#pragma once

// Brings stores written by older versions to the current schema. Every step probes first,
// so a store upgraded once is left alone by later starts.

#include "store/Stores.h"

namespace qorvane::store {

// The version steps driven by the setting SoftVer (3.4 -> 3.5 -> 3.6).
void UpgradeSchema(const Stores& stores);

// Column additions of the engine store (sortid of the category tables, cs1..cs8 of engine).
void AddEngineStoreColumns(const Stores& stores);
// Column additions of the company store (cs1..cs8, lastseen and LastExport of cominfo).
void AddCompanyStoreColumns(const Stores& stores);
// The index of a record's identity (engineid, notefrom, name): unique, unless the store
// already holds records stored twice by older versions, which keep their rows and get a
// plain index.
void AddRecordIdentityIndex(const Stores& stores);
// The indexes the record listings read by: a record's engine, its favourites folder, its
// load date, and when its engine last saw it. The names are those a fresh store is made
// with, so a store has each once.
void AddListingIndexes(const Stores& stores);
// The fieldcaption rows of the eight extra fields, when missing.
void AddExtraFieldCaptions(const Stores& stores);
// The table of each engine's last health check (enginecheck), when missing.
void AddEngineCheckTable(const Stores& stores);
// The mail merge's tables of the company store (mailblock, mailrun, mailresult), when missing.
void AddMailMergeTables(const Stores& stores);
// The company store's list of pages a search gave up on (failedpage), when missing.
void AddFailedPageTable(const Stores& stores);

}  // namespace qorvane::store
