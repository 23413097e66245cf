#pragma once

// An engine's list-page address box holds several list-page addresses joined by "^"; the
// batch address list shows them one per line.

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::engines {

// The addresses of the box, in order; an empty box gives none and a trailing "^" no empty
// item.
std::vector<std::string> SplitAddressList(std::string_view box);

// The box text of a list: the items joined by "^", without a trailing "^".
std::string JoinAddressList(const std::vector<std::string>& addresses);

}  // namespace qorvane::engines
