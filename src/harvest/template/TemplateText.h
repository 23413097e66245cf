#pragma once

// Cutting template and field texts at their separators ("||", "$$", "^", "$N$", "(SPLIT)").

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane::harvest {

// Cuts at every separator, keeps empty pieces between two separators and drops the final
// empty piece after a trailing separator, so an empty text gives no pieces. An empty
// separator does not cut. Pieces are not trimmed.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

// The piece with that index (from 0) of SplitText, or an empty text when there is none.
std::string PickPart(std::string_view text, std::string_view separator, std::ptrdiff_t index);

// A text cut at the first occurrence of a separator; tail is nullopt when there is none.
struct TemplateCut {
  std::string_view head;
  std::optional<std::string_view> tail;
};
TemplateCut CutAtFirst(std::string_view text, std::string_view separator);

}  // namespace qorvane::harvest
