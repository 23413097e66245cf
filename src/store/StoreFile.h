#pragma once

// Making a new store file from SQL scripts: used by the build to make the shipped stores
// and by tests to make stores of any shape. Start-up never creates a store.

#include <string>
#include <vector>

namespace qorvane::store {

// Creates the file (which must not exist yet) and runs the scripts in order inside one
// transaction; the file gets the given permission bits. Throws StoreError and leaves no
// file behind on failure.
void CreateStoreFile(const std::string& path, const std::vector<std::string>& scripts,
                     unsigned permissions);

// Reads a whole file; throws StoreError when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace qorvane::store
