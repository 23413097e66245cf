#pragma once

#include <string>
#include <string_view>

namespace qorvane::harvest {

// The absolute address of a link found on the page at base: links beginning with "http://"
// or "https://" (any letter case) are kept; "/x" goes under the site root; one leading
// "../" goes under the parent directory; anything else under the base's directory.
std::string ResolveUrl(std::string_view base, std::string_view link);

// The base up to (without) the first "/" after its scheme; the whole base when there is
// none.
std::string UrlSiteRoot(std::string_view base);

// The directory above the base's directory, never above the site root.
std::string UrlParentDirectory(std::string_view base);

}  // namespace qorvane::harvest
