#pragma once

#include <string>
#include <string_view>

namespace qorvane::records {

// The text with full-width ASCII forms ("０", "＠", "（", "：" ...) as their ASCII
// characters, the ideographic blank as a blank, "。" as "." and the long dashes as "-";
// everything else, invalid bytes included, as it was.
std::string FoldFullWidth(std::string_view text);

}  // namespace qorvane::records
