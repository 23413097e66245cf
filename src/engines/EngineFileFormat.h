#pragma once

// One line of an engine file (*.cpt): the engine's fields joined by "^", with the escapes
// that keep separators and line breaks out of the fields. Lines here are UTF-8; the file
// layer converts them to and from CP936.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "store/Engine.h"

namespace qorvane::engines {

// Positions 0 to 25; a line may hold fewer (missing ones read as empty text) or more
// (ignored).
inline constexpr std::size_t kEngineLineFieldCount = 26;

// The 26 field texts of an engine, as in memory (ComName plain, templates unescaped), each
// at the engine-file position the engine schema gives its column.
std::vector<std::string> EngineLineFields(const store::Engine& engine);

// A record holding the fields of a line (missing ones as empty text): numbers through
// DigitsToInt, the referer switch on exactly for "1". Columns without a file field keep
// their defaults.
store::Engine EngineFromLineFields(const std::vector<std::string>& fields);

// Joins fields into one line with every escape applied. "^" becomes a form feed in every
// field, not only in the list template and the address: readers undo form feeds in every
// field, so the wider escape reads back everywhere.
std::string JoinEngineLine(const std::vector<std::string>& fields);

// Splits a line into at most kEngineLineFieldCount fields and undoes the escapes. An empty
// line gives no field; a "^" at the very end adds no empty field.
std::vector<std::string> SplitEngineLine(std::string_view line);

inline std::string EncodeEngineLine(const store::Engine& engine) {
  return JoinEngineLine(EngineLineFields(engine));
}

}  // namespace qorvane::engines
