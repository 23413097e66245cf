#pragma once

// HTML's table of named character references, generated from Python's html.entities.html5 by
// scripts/make-character-references.py into NamedCharacterReferences.cpp.

#include <span>
#include <string_view>

namespace qorvane::harvest {

struct NamedCharacterReference {
  std::string_view name;  // with its ";", or without it for a legacy name HTML accepts so
  std::string_view text;  // what it stands for, in UTF-8
};

// Every reference, sorted by name (byte order) for a binary search.
std::span<const NamedCharacterReference> NamedCharacterReferences();

}  // namespace qorvane::harvest
