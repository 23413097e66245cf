#pragma once

// An engine's list-page address box holds several list-page addresses joined by "^"; the
// batch address list shows them one per line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane::engines {

// The addresses of the box, in order; an empty box gives none and a trailing "^" no empty
// item.
std::vector<std::string> SplitAddressList(std::string_view box);

// The box text of a list: the items joined by "^", without a trailing "^".
std::string JoinAddressList(const std::vector<std::string>& addresses);

inline constexpr const char* kEmptyAddress = "网址不能为空";
inline constexpr const char* kAddressListed = "该网址已经在列表中存在";

// Appends the typed address, trimmed, to the list; the refusal's message instead when it is
// empty or already listed (letter case ignored), with the list unchanged.
std::optional<std::string> AddTypedAddress(std::vector<std::string>& addresses,
                                           std::string_view typed);

}  // namespace qorvane::engines
