#pragma once

// Fills the stores of an AppDir with synthetic harvest results, for benches and for trying
// the record windows on a store of realistic size.

#include <cstdint>
#include <string>

namespace qorvane::generator {

struct FillOptions {
  std::uint64_t records = 1'000'000;
  int engines = 300;
  int folders = 36;
  std::uint64_t seed = 1;
  // The end of the year the load dates spread over, in seconds since 1970 (UTC); fixed, so
  // a seed always makes the same store.
  std::int64_t until = 1'796'083'200;  // 2026-12-01 00:00:00
};

struct FillSummary {
  std::uint64_t records = 0;
  std::uint64_t duplicateNames = 0;  // records whose name an earlier record has already
  std::uint64_t filed = 0;           // records in a favourites folder
  int engines = 0;
  int folders = 0;
  int largestEngineId = 0;
  std::uint64_t largestEngineRecords = 0;
};

// Adds the engines (to main.jdb, category engines under the stored regions and industries,
// every 25th a keyword engine; each finished with its records counted), the favourites
// folders and the records (to cominfo.jdb, which must hold none yet; about a fifth of them
// repeat an earlier company's name, a few are filed). Record counts per engine fall off
// like a harvest's: a few large sites, many small ones. Each store is written in one
// transaction. Throws store::StoreError.
FillSummary FillRecordStores(const std::string& appDir, const FillOptions& options);

}  // namespace qorvane::generator
