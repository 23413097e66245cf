#pragma once

// Records put straight into a test's company store.

#include <cstdint>
#include <string>

#include "store/Stores.h"

namespace qorvane::records::test {

struct StoredRecord {
  std::string name{};
  std::int64_t engineId = 1;
  std::string loaddate = "2026-01-01 08:00:00";
  std::string lastseen{};  // empty: null
  std::int64_t favid = 0;
  std::string tel{};
  std::string lxr{};
};

// Inserts the record and returns its id; every other column is null.
std::int64_t Store(const store::Stores& stores, const StoredRecord& record);

}  // namespace qorvane::records::test
