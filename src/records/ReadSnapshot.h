#pragma once

#include "store/Database.h"

namespace qorvane::records {

// One read transaction around reads that must agree (a count and the rows it counts) while a
// search saves beside them. A savepoint, so it also nests inside a caller's transaction.
class ReadSnapshot {
 public:
  explicit ReadSnapshot(const store::Database& db) : db_(db) {
    db_.Exec("savepoint read_snapshot");
  }
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;
  ~ReadSnapshot() {
    try {
      db_.Exec("release read_snapshot");
    } catch (const store::StoreError&) {
      // Nothing of the store was written; a failed release leaves nothing to undo.
    }
  }

 private:
  const store::Database& db_;
};

}  // namespace qorvane::records
