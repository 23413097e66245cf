#pragma once

#include <string>
#include <string_view>

namespace qorvane::harvest {

// The absolute address of a link found on the page at base, by the rules of relative
// references: a link with a scheme of its own ("https://...", "mailto:...") is kept as
// written; "/x" goes under the site root, "x" and "../x" under the base's directory with dot
// segments removed, "?q" replaces the base's query, "" and "#f" keep the base's page. A base
// without a scheme counts from its first character as the host.
std::string ResolveUrl(std::string_view base, std::string_view link);

}  // namespace qorvane::harvest
