/*
 * Brings engine and company stores written by older versions up to the current schema at start-up.
 * UpgradeSchema runs steps gated on the stored SoftVer setting. The other functions each probe for
 * a column group, index, caption or table and add only what is missing, so they can run on every
 * start. Several steps catch their own failures and leave the store as it was.
 */
#include "store/SchemaUpgrade.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "store/SettingKeys.h"
#include "store/Settings.h"

namespace qorvane::store {
namespace {

// SoftVer as a number; a text that is no number counts as the oldest version.
double StoredVersion(const Stores& stores) {
  static constexpr const SettingKey& kSoftVer = KnownSetting("SoftVer");
  // SoftVer is read with the known setting's fallback; 2.6 applies only when the text does not
  // parse as a decimal, and it runs every versioned step below.
  return ParseDecimal(ReadSetting(stores, kSoftVer.name, *kSoftVer.fallback)).value_or(2.6);
}

// Several columns added by one statement in the old dialect: added together or not at all.
void AddColumnsTogether(const Stores& stores, StoreId store, const std::string& table,
                        const std::vector<std::string>& columns) {
  try {
    const Database& db = stores.Db(store);
    // A group's columns are added inside one transaction, so a store never ends up with cs1 to cs3
    // but not cs4 to cs6.
    Transaction transaction(db);
    for (const std::string& column : columns) {
      db.Exec(std::string("alter table ").append(table).append(" add ").append(column));
    }
    transaction.Commit();
  } catch (const std::exception&) {
    // A failed addition leaves the store as it was; start-up goes on.
  }
}

struct ColumnAddition {
  StoreId store;
  const char* probe;
  const char* table;
  std::vector<std::string> columns;
};

void ApplyAdditions(const Stores& stores, const std::vector<ColumnAddition>& additions) {
  for (const auto& addition : additions) {
    // A probe such as "select cs1 from engine where 1=0" reads no rows, but it fails to open when
    // the column is missing, and that failure triggers the addition.
    if (!stores.ProbeOpens(addition.store, addition.probe)) {
      AddColumnsTogether(stores, addition.store, addition.table, addition.columns);
    }
  }
}

bool HasCaption(const Stores& stores, const char* caption) {
  const Query query = stores.OpenMainQuery(
      "select * from fieldcaption where tablename ='cominfo' and fieldcaption =?",
      {std::string(caption)});
  // Any row with that caption for table cominfo counts; its id and field name are not checked.
  return !query.Eof();
}

void InsertExtraCaption(const Stores& stores, int i) {
  const std::string n = std::to_string(i);
  // Caption ids follow the columns: cs1 gets id 14 and cs8 id 21. The caption text is a fixed
  // prefix followed by the column's number.
  stores.ExecSQL(StoreId::Engine,
                 "insert into fieldcaption(id, tablename, fieldname, fieldcaption,comname)values(" +
                     std::to_string(i + 13) + ",'cominfo','cs" + n + "','附加" + n + "','cs" + n +
                     "')");
}

}  // namespace

void UpgradeSchema(const Stores& stores) {
  // The version is read once, so a store at 3.4 runs both steps in one call and ends with SoftVer
  // 3.6.
  const double version = StoredVersion(stores);
  // A store that already has updateDate keeps its columns and their values, even when its version
  // text is older.
  if (version < 3.5 && !stores.ColumnExists("engine", "updateDate")) {
    AddColumnsTogether(stores, StoreId::Engine, "engine",
                       {"updateDate datetime", "engineid varchar(50)"});
    // Rows that predate the columns get a fixed update date and take their own id as engineid.
    stores.ExecSQL(StoreId::Engine,
                   "update engine set updateDate='2008-06-13 00:00:00', engineid=id");
    WriteSetting(stores, "SoftVer", "3.5");
  }
  if (version < 3.6) {
    if (!stores.TableExists(StoreId::Company, "MsgMod")) {
      stores.ExecSQL(StoreId::Company,
                     "create table MsgMod(modCode INTEGER PRIMARY KEY AUTOINCREMENT, tag int, "
                     "modName varchar(120), modText varchar(254), modEdtName varchar(254), "
                     "remarks varchar(250))");
    }
    if (!stores.TableExists(StoreId::Company, "LinkLog")) {
      stores.ExecSQL(StoreId::Company,
                     "create table LinkLog(code INTEGER PRIMARY KEY AUTOINCREMENT, LDate datetime, "
                     "LType varchar(64), LCusName varchar(120), LSJ varchar(120), "
                     "LDH varchar(120), LQQ varchar(120), LEMail varchar(120), "
                     "LWW varchar(120), LMSN varchar(120), LConect varchar(254))");
    }
    WriteSetting(stores, "SoftVer", "3.6");
  }
}

void AddEngineStoreColumns(const Stores& stores) {
  ApplyAdditions(
      stores,
      {
          {StoreId::Engine, "select sortid from dqb where 1=0", "dqb", {"sortid int"}},
          {StoreId::Engine, "select sortid from hyb where 1=0", "hyb", {"sortid int"}},
          {StoreId::Engine,
           "select cs1 from engine where 1=0",
           "engine",
           {"cs1 text", "cs2 text", "cs3 text", "cs4 text", "cs5 text", "cs6 text"}},
          {StoreId::Engine, "select cs7 from engine where 1=0", "engine", {"cs7 text", "cs8 text"}},
      });
}

// Each group is probed by its own first column, so lastseen and LastExport are added separately
// from the cs groups and from each other.
void AddCompanyStoreColumns(const Stores& stores) {
  ApplyAdditions(stores,
                 {
                     {StoreId::Company,
                      "select cs1 from cominfo where 1=0",
                      "cominfo",
                      {"cs1 text", "cs2 text", "cs3 text", "cs4 text", "cs5 text", "cs6 text"}},
                     {StoreId::Company,
                      "select cs7 from cominfo where 1=0",
                      "cominfo",
                      {"cs7 text", "cs8 text"}},
                     {StoreId::Company,
                      "select lastseen from cominfo where 1=0",
                      "cominfo",
                      {"lastseen datetime"}},
                     {StoreId::Company,
                      "select LastExport from cominfo where 1=0",
                      "cominfo",
                      {"LastExport datetime"}},
                 });
}

void AddRecordIdentityIndex(const Stores& stores) {
  const Database& db = stores.Db(StoreId::Company);
  // A unique index cannot be built when two records share engineid, notefrom and name, so the
  // plain index is then made under the same name. Because of "if not exists", a store that got the
  // plain index keeps it on later starts, even after the duplicates are gone.
  try {
    db.Exec(
        "create unique index if not exists cominfo_identity on cominfo(engineid, notefrom, name)");
  } catch (const StoreError&) {
    try {
      db.Exec("create index if not exists cominfo_identity on cominfo(engineid, notefrom, name)");
    } catch (const StoreError&) {
      // A store that cannot take the index finds records by engine alone; start-up goes on.
    }
  }
}

void AddListingIndexes(const Stores& stores) {
  static constexpr std::array<std::pair<const char*, const char*>, 4> kIndexes{{
      {"cominfo_engine", "engineid"},
      {"cominfo_fav", "favid"},
      {"cominfo_loaddate", "loaddate"},
      // When an engine's records were last seen, for the records of its last search.
      {"cominfo_seen", "engineid, coalesce(lastseen, loaddate)"},
  }};
  const Database& db = stores.Db(StoreId::Company);
  // Each index is tried on its own, so one failure does not stop the others.
  for (const auto& [name, column] : kIndexes) {
    try {
      // "if not exists" is the probe: a store that has the index is left as it is.
      db.Exec(std::string("create index if not exists ") + name + " on cominfo(" + column + ")");
    } catch (const StoreError&) {
      // Without the index the listings scan the table: slower, still right.
    }
  }
}

void AddExtraFieldCaptions(const Stores& stores) {
  try {
    // Each caption group is probed by its first caption, matching the column groups cs1 to cs6 and
    // cs7 to cs8; a group whose first caption exists is skipped whole.
    if (!HasCaption(stores, "附加1")) {
      for (int i = 1; i <= 6; ++i) {
        InsertExtraCaption(stores, i);
      }
    }
    if (!HasCaption(stores, "附加7")) {
      for (int i = 7; i <= 8; ++i) {
        InsertExtraCaption(stores, i);
      }
    }
  } catch (const std::exception&) {
    // The probe query failed (no fieldcaption table): nothing to add to.
  }
}

void AddEngineCheckTable(const Stores& stores) {
  // Only the table's name is probed; an existing table of that name is left as it is, whatever its
  // columns.
  if (stores.TableExists(StoreId::Engine, "enginecheck")) {
    return;
  }
  // The same table a fresh store is made with (data/seed/main-schema.sql).
  stores.ExecSQL(StoreId::Engine,
                 "CREATE TABLE enginecheck (engineid INTEGER PRIMARY KEY, checkdate DATETIME, "
                 "pagecount INTEGER, listlinks TEXT, sampled INTEGER, fills TEXT)");
}

void AddMailMergeTables(const Stores& stores) {
  // The same tables a fresh store is made with (data/seed/cominfo-schema.sql).
  if (!stores.TableExists(StoreId::Company, "mailblock")) {
    // Each of the three tables is probed and made on its own, so a store that holds some of them
    // gets only the rest.
    stores.ExecSQL(StoreId::Company,
                   "CREATE TABLE mailblock (entry TEXT PRIMARY KEY, added DATETIME)");
  }
  if (!stores.TableExists(StoreId::Company, "mailrun")) {
    stores.ExecSQL(StoreId::Company,
                   "CREATE TABLE mailrun (id INTEGER PRIMARY KEY AUTOINCREMENT, source TEXT NOT "
                   "NULL, started DATETIME, finished DATETIME)");
  }
  if (!stores.TableExists(StoreId::Company, "mailresult")) {
    stores.ExecSQL(StoreId::Company,
                   "CREATE TABLE mailresult (run INTEGER NOT NULL, recordid INTEGER NOT NULL, "
                   "email TEXT, outcome TEXT NOT NULL, reason TEXT, sentat INTEGER, "
                   "PRIMARY KEY (run, recordid))");
  }
}

// The primary key (engineid, address) is what lets RecordFailedPage replace a page's earlier row
// instead of adding one.
void AddFailedPageTable(const Stores& stores) {
  if (stores.TableExists(StoreId::Company, "failedpage")) {
    return;
  }
  // The same table a fresh store is made with (data/seed/cominfo-schema.sql).
  stores.ExecSQL(StoreId::Company,
                 "CREATE TABLE failedpage (engineid INTEGER NOT NULL, address TEXT NOT NULL, "
                 "kind TEXT NOT NULL, status INTEGER, error TEXT, tries INTEGER, "
                 "failedat DATETIME, PRIMARY KEY (engineid, address))");
}

}  // namespace qorvane::store
