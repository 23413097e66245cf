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

enum EngineLinePosition : std::size_t {
  kLineName = 0,
  kLineTableTemplate = 1,
  kLineTableUrl = 2,
  kLineComName = 3,
  kLineComLxr = 4,
  kLineComZW = 5,
  kLineComJYFW = 6,
  kLineComTel = 7,
  kLineComFax = 8,
  kLineComAddress = 9,
  kLineComPostCode = 10,
  kLineComEmail = 11,
  kLineComUrl = 12,
  kLineJj = 13,
  kLinePageCount = 14,
  kLineCommobile = 15,
  kLineCookie = 16,
  kLinePagecs = 17,
  kLineReferer = 18,
  kLineBm = 19,
  kLineCs1 = 20,  // cs1 .. cs6 at 20 .. 25
};
inline constexpr std::size_t kLineExtraFieldCount = 6;

// The 26 field texts of an engine, as in memory (ComName plain, templates unescaped).
std::vector<std::string> EngineLineFields(const store::Engine& engine);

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
