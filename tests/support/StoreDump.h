#pragma once

#include <string>

#include "store/Database.h"

namespace qorvane::test {

// The whole content of a store as text (schema, then every row of every table), for
// checking that a step changed nothing.
std::string DumpStore(const store::Database& db);

// The column names of a table, joined by ",".
std::string ColumnsOf(const store::Database& db, const std::string& table);

// Every byte the company store of that AppDir keeps on disk: the file and its write-ahead
// log, for checking that a secret is not among them.
std::string CompanyStoreBytes(const std::string& appDir);

}  // namespace qorvane::test
