// NormaliseWebAddress of ContactNormalisers.h.

#include <algorithm>

#include "base/Strings.h"
#include "records/cleaning/ContactNormalisers.h"
#include "records/cleaning/FullWidthText.h"

namespace qorvane::records {

// Returns the value unchanged when it has no host with a dot, holds a blank or control character
// inside, or uses a scheme other than http or https.
std::string NormaliseWebAddress(std::string_view value) {
  const std::string folded = FoldFullWidth(value);
  const std::string_view address = text::TrimControl(folded);
  if (address.empty() || std::any_of(address.begin(), address.end(),
                                     [](char c) { return static_cast<unsigned char>(c) <= ' '; })) {
    return std::string(value);
  }
  std::string result;
  std::string_view rest = address;
  if (text::StartsWithIgnoreCase(address, "http://") ||
      text::StartsWithIgnoreCase(address, "https://")) {
    // Only the scheme and host are lower-cased; the path, query and fragment keep their case.
    const std::size_t schemeEnd = address.find("://") + 3;
    result = text::ToLowerAscii(address.substr(0, schemeEnd));
    rest = address.substr(schemeEnd);
  } else if (address.find("://") != std::string_view::npos) {
    return std::string(value);
  } else {
    result = "http://";
  }
  const std::size_t hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
  const std::string_view host = rest.substr(0, hostEnd);
  if (host.find('.') == std::string_view::npos) {
    return std::string(value);
  }
  result += text::ToLowerAscii(host);
  result += rest.substr(hostEnd);
  if (result.back() == '/') {
    result.pop_back();
  }
  return result;
}

}  // namespace qorvane::records
