#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::engines {

// The addresses of a pasted text read as a comma list: items end at commas, blanks, control
// characters and line breaks, a run of them counting as one separator. An item that starts
// with a double quote runs to the closing quote and may hold any of those, a doubled quote
// standing for one; an unclosed quote runs to the end of the text.
std::vector<std::string> SplitPastedAddresses(std::string_view text);

}  // namespace qorvane::engines
