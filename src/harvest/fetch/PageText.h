#pragma once

#include <string>
#include <string_view>

namespace qorvane::harvest {

// The one place a fetched page's bytes become program text: bm 1 pages are UTF-8 already
// (invalid sequences become U+FFFD); every other bm value means CP936.
std::string DecodePage(std::string_view bytes, int bm);

}  // namespace qorvane::harvest
