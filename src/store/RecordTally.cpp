/*
 * Keeps per-engine and per-folder record counts of table cominfo in cominfo_tally, updated by
 * three triggers on cominfo. AddRecordTally checks that the table and all three triggers exist; if
 * any is missing, it rebuilds them and recounts the records in one transaction. TalliedRecords
 * answers from the tally only while that same check passes.
 */
#include "store/RecordTally.h"

namespace qorvane::store {
namespace {

// A record without an engine or folder is tallied under -1.
constexpr const char* kTallySchema = R"sql(
CREATE TABLE IF NOT EXISTS cominfo_tally (
  kind    INTEGER NOT NULL,
  key     INTEGER NOT NULL,
  records INTEGER NOT NULL,
  PRIMARY KEY (kind, key)
);
CREATE TRIGGER cominfo_tally_insert AFTER INSERT ON cominfo BEGIN
  INSERT INTO cominfo_tally VALUES (0, coalesce(new.engineid, -1), 1),
                                   (1, coalesce(new.favid, -1), 1)
    ON CONFLICT (kind, key) DO UPDATE SET records = records + 1;
END;
CREATE TRIGGER cominfo_tally_delete AFTER DELETE ON cominfo BEGIN
  UPDATE cominfo_tally SET records = records - 1 WHERE kind = 0 AND key = coalesce(old.engineid, -1);
  UPDATE cominfo_tally SET records = records - 1 WHERE kind = 1 AND key = coalesce(old.favid, -1);
END;
CREATE TRIGGER cominfo_tally_update AFTER UPDATE OF engineid, favid ON cominfo BEGIN
  UPDATE cominfo_tally SET records = records - 1 WHERE kind = 0 AND key = coalesce(old.engineid, -1);
  UPDATE cominfo_tally SET records = records - 1 WHERE kind = 1 AND key = coalesce(old.favid, -1);
  INSERT INTO cominfo_tally VALUES (0, coalesce(new.engineid, -1), 1),
                                   (1, coalesce(new.favid, -1), 1)
    ON CONFLICT (kind, key) DO UPDATE SET records = records + 1;
END;
)sql";

// Counts the tally table plus its three triggers on cominfo; anything below four means a part is
// missing.
constexpr const char* kTallyParts =
    "select count(*) from sqlite_master where (type = 'table' and name = 'cominfo_tally') or "
    "(type = 'trigger' and tbl_name = 'cominfo' and name in ('cominfo_tally_insert', "
    "'cominfo_tally_delete', 'cominfo_tally_update'))";
constexpr std::int64_t kAllTallyParts = 4;

bool TallyKept(const Database& company) {
  return company.Open(kTallyParts).Int(0) == kAllTallyParts;
}

}  // namespace

void AddRecordTally(const Stores& stores) {
  const Database& db = stores.Db(StoreId::Company);
  try {
    if (TallyKept(db)) {
      return;
    }
    Transaction transaction(db);
    // Leftover parts are dropped first, because the schema's CREATE TRIGGER statements have no "if
    // not exists" and would fail on a trigger that is still there.
    db.Exec(
        "drop trigger if exists cominfo_tally_insert; drop trigger if exists cominfo_tally_delete;"
        "drop trigger if exists cominfo_tally_update; drop table if exists cominfo_tally;");
    // The update trigger takes one from the old engine and folder and adds one to the new ones;
    // when only the folder changes, the engine's row loses one and regains it.
    db.Exec(kTallySchema);
    // Kind 0 counts per engine and kind 1 per folder, with a null id grouped under -1 as in the
    // triggers: two records of engine 5 and one with no engine give (0, 5, 2) and (0, -1, 1).
    db.Exec(
        "insert into cominfo_tally select 0, coalesce(engineid, -1), count(*) from cominfo "
        "group by 1, 2 union all select 1, coalesce(favid, -1), count(*) from cominfo group by 1, "
        "2");
    transaction.Commit();
  } catch (const StoreError&) {
    // Without the tally the listings count the records themselves: slower, still right.
  }
}

std::optional<std::int64_t> TalliedRecords(const Database& company, TallyKind kind,
                                           std::int64_t id) {
  if (!TallyKept(company)) {
    return std::nullopt;
  }
  const Query tally = company.Open("select records from cominfo_tally where kind = ? and key = ?",
                                   std::vector<SqlValue>{std::int64_t{static_cast<int>(kind)}, id});
  // A kept tally with no row for the id means no record was counted for it, so the answer is 0
  // rather than nullopt.
  return tally.Eof() ? 0 : tally.Int(0);
}

}  // namespace qorvane::store
