#pragma once

// Start-up steps that leave a store written by an older version as a fresh one would be,
// beside the schema upgrade: the company store's file permissions and its setting rows.

#include <string>
#include <utility>
#include <vector>

#include "store/Stores.h"

namespace qorvane::store {

// The setting rows (name, value) of a fresh company store, in seed order.
std::vector<std::pair<std::string, std::string>> ShippedSettingRows();

// Adds every shipped setting row the store lacks; rows it has keep their values. Errors are
// ignored: start-up goes on with the defaults.
void AddMissingSettings(const Stores& stores);

// Takes the group and other permissions off the company store file in appDir, as a fresh
// store has none: it holds the harvested contacts. Errors are ignored.
void KeepCompanyStorePrivate(const std::string& appDir);

}  // namespace qorvane::store
