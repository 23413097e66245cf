#pragma once

// A company store with a few engines for the cleaning tests, and a progress that records
// what it was told and can ask to stop.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "records/cleaning/CleaningProgress.h"
#include "support/StoreFixture.h"

namespace qorvane::records::test {

class CleaningStore {
 public:
  // Region 5 and industry 8: engines 1 (region 5), 2 (region 5, industry 8), 3 (industry 8)
  // and the keyword engine 4; every resultcount starts at 99.
  CleaningStore();

  store::Stores& stores() { return fixture_.Stores(); }

  // Stores a record with the given column values (an absent column stays null) at the id.
  void Add(std::int64_t id, std::int64_t engineId,
           const std::map<std::string, std::string>& values);
  // "id" or the column's value of every record, in id order, joined with blanks; a null
  // value shows as "-".
  std::string Column(const std::string& column);
  std::string Value(std::int64_t id, const std::string& column);
  std::int64_t ResultCount(int engineId);
  // The store's index names on cominfo, joined with blanks.
  std::string Indexes();

 private:
  qorvane::test::StoreFixture fixture_{false};
};

class RecordingProgress final : public CleaningProgress {
 public:
  // Asks to stop from the given question on (counting from 1); 0 never.
  explicit RecordingProgress(int cancelFrom = 0) : cancelFrom_(cancelFrom) {}

  void Report(const std::string& text, std::int64_t done, std::int64_t total) override;
  bool CancelRequested() const override;

  std::vector<std::string> texts;

 private:
  int cancelFrom_;
  mutable int asked_ = 0;
};

}  // namespace qorvane::records::test
