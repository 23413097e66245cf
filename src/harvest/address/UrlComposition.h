#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qorvane::harvest {

// The keyword and region a list-page address is made for.
struct SearchKeys {
  std::string keyword;         // in an engine-list search, the keyword of the last keyword search
  std::string region;          // the chosen region name, empty when none
  bool keywordSearch = false;  // region placeholders are replaced in keyword searches only
};

// The engine's code for a region name (see GetRegionCode and RegionCodesOf).
using RegionCodeLookup = std::function<std::string(std::string_view regionName)>;

// The pattern, trimmed, with the keyword placeholders "(KEY)", "(KEY2)", "(KEY3)" and, in a
// keyword search, the region placeholders "(DQ)", "(DQ1)", "(DQ2)", "(DQ3)" replaced.
// "(KEY)" and "(DQ1)" take the text's CP936 bytes (escaped where an address cannot hold
// them), "2" their form-encoding, "3" the form-encoding of the UTF-8 bytes. regionCode is
// asked only when the pattern holds "(DQ)".
std::string SubstituteKeys(std::string_view pattern, const SearchKeys& keys,
                           const RegionCodeLookup& regionCode);

// The pattern, trimmed, with "(PAGENUM)" and "<%##PAGENUM##%>" replaced by the page number,
// then every "<" expression ">" by the expression's value. Raises ExpressionError when an
// expression fails.
std::string ExpandPageUrl(std::string_view pattern, int pageNumber);

}  // namespace qorvane::harvest
