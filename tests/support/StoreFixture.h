#pragma once

// Temporary AppDir folders with real store files made from the shipped seed scripts, or
// from older-shaped scripts, for tests.

#include <string>
#include <vector>

#include "store/Stores.h"
#include "support/TempDir.h"

namespace qorvane::test {

std::string SeedScript(const std::string& name);    // a file of data/seed
std::string TestDataFile(const std::string& name);  // a file of tests/data

// A temporary AppDir holding freshly made shipped stores (schema and starting rows).
class StoreFixture {
 public:
  // withRows false makes the stores with their schema only.
  explicit StoreFixture(bool withRows = true);

  const std::string& AppDir() const { return dir_.Path(); }
  const TempDir& Dir() const { return dir_; }
  store::Stores& Stores() { return stores_; }
  // Connects stores_ to the files (again).
  void Connect();

  // Replaces a store file by one made from the given scripts.
  void Remake(store::StoreId store, const std::vector<std::string>& scripts);

  // Marks the store file as one SQLite may read but never write (its header's write
  // version), for root as for anyone, or takes the mark away; reconnects.
  void SetReadOnly(store::StoreId store, bool readOnly);

 private:
  TempDir dir_;
  store::Stores stores_;
};

}  // namespace qorvane::test
