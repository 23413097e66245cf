#pragma once

// The scripts a fresh company store is made from (data/seed), built into the program.

#include <string_view>

namespace qorvane::store {

std::string_view CompanySeedSchema();
std::string_view CompanySeedRows();

}  // namespace qorvane::store
