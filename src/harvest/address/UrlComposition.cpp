/*
 * Builds list-page addresses from an engine's patterns. SubstituteKeys fills the keyword
 * placeholders and, in keyword searches only, the region placeholders, each in three encodings.
 * ExpandPageUrl puts in the page number and then replaces every angle-bracketed expression with
 * its evaluated value.
 */
#include "harvest/address/UrlComposition.h"

#include "base/Strings.h"
#include "harvest/address/FormEncoding.h"
#include "harvest/expr/EvalExpression.h"

namespace qorvane::harvest {

std::string SubstituteKeys(std::string_view pattern, const SearchKeys& keys,
                           const RegionCodeLookup& regionCode) {
  using text::ReplaceAll;
  std::string address(text::TrimControl(pattern));
  // "(KEY2)" and "(KEY3)" do not contain "(KEY)", so replacing it first leaves them intact.
  address = ReplaceAll(address, "(KEY)", Cp936AddressText(keys.keyword));
  address = ReplaceAll(address, "(KEY2)", FormEncode(keys.keyword));
  address = ReplaceAll(address, "(KEY3)", Utf8FormEncode(keys.keyword));
  if (!keys.keywordSearch) {
    return address;
  }
  // The look-up may query the store, so it is asked only when "(DQ)" occurs; a missing look-up
  // gives an empty code.
  if (address.find("(DQ)") != std::string::npos) {
    address = ReplaceAll(address, "(DQ)", regionCode ? regionCode(keys.region) : std::string());
  }
  address = ReplaceAll(address, "(DQ1)", Cp936AddressText(keys.region));
  address = ReplaceAll(address, "(DQ2)", FormEncode(keys.region));
  address = ReplaceAll(address, "(DQ3)", Utf8FormEncode(keys.region));
  return address;
}

std::string ExpandPageUrl(std::string_view pattern, int pageNumber) {
  const std::string page = std::to_string(pageNumber);
  std::string address = text::ReplaceAll(text::TrimControl(pattern), "(PAGENUM)", page);
  // This runs before the expression scan, so "<%##PAGENUM##%>" is never taken as an expression.
  address = text::ReplaceAll(address, "<%##PAGENUM##%>", page);
  // Expressions are found in a copy, so a value holding "<" or ">" is never evaluated.
  const std::string scanned = address;
  std::size_t pos = 0;
  while ((pos = scanned.find('<', pos)) != std::string::npos) {
    const std::size_t close = scanned.find('>', pos + 1);
    if (close == std::string::npos) {
      // A "<" with no later ">" is passed over.
      ++pos;
      continue;
    }
    const std::string_view expression = std::string_view(scanned).substr(pos + 1, close - pos - 1);
    // Every occurrence of the same bracketed text is replaced at once, so when the scan of the
    // copy meets it again, nothing is left to replace.
    address =
        text::ReplaceAll(address, scanned.substr(pos, close - pos + 1), EvalExpression(expression));
    pos = close + 1;
  }
  return address;
}

}  // namespace qorvane::harvest
