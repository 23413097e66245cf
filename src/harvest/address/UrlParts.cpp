/*
 * Takes addresses apart and puts site addresses together. SplitUrl searches the whole text for the
 * scheme marker in any letter case, then reads host, optional port and path. NamesServer and
 * SiteHomeAddress build on SplitUrl, while PageBelow and UrlDirectory work on the plain text.
 */
#include "harvest/address/UrlParts.h"

#include "base/Strings.h"
#include "harvest/address/UrlScheme.h"

namespace qorvane::harvest {
namespace {

constexpr std::string_view kHttp = "http://";
constexpr std::string_view kHttps = "https://";

}  // namespace

bool NamesServer(std::string_view address) {
  // The host is compared in lower case, so "X.INVALID" counts as reserved too.
  const std::string host = text::ToLowerAscii(SplitUrl(address).host);
  return !host.empty() && host != "invalid" && !host.ends_with(".invalid");
}

UrlSplit SplitUrl(std::string_view address) {
  UrlSplit split;
  // ASCII upper-casing keeps the length, so positions found in the copy index address itself.
  const std::string upper = text::ToUpperAscii(address);
  const std::size_t httpAt = upper.find("HTTP://");
  const std::size_t httpsAt = upper.find("HTTPS://");
  std::size_t hostStart = 0;
  // When both markers occur the earlier one wins; with neither, the host starts at position 0.
  if (httpsAt != std::string::npos && (httpAt == std::string::npos || httpsAt < httpAt)) {
    hostStart = httpsAt + kHttps.size();
    split.https = true;
    split.port = 443;
  } else if (httpAt != std::string::npos) {
    hostStart = httpAt + kHttp.size();
  }
  // The search starts at hostStart, which passes over the marker's own slashes.
  const std::size_t slash = address.find('/', hostStart);
  const std::string_view hostPart = slash == std::string_view::npos
                                        ? address.substr(hostStart)
                                        : address.substr(hostStart, slash - hostStart);
  if (slash != std::string_view::npos) {
    split.path = std::string(address.substr(slash));
  }
  const std::size_t colon = hostPart.find(':');
  split.host = std::string(hostPart.substr(0, colon));
  if (colon != std::string_view::npos) {
    // A port that cannot be parsed or lies out of range keeps the default: "a.com:99999" keeps 80.
    const auto port = text::ParseInteger(hostPart.substr(colon + 1));
    if (port && *port > 0 && *port < 65536) {
      split.port = static_cast<int>(*port);
    }
  }
  return split;
}

std::string SiteHomeAddress(std::string_view address) {
  const std::string_view trimmed = text::TrimControl(address);
  if (!HasWebScheme(trimmed)) {
    return {};
  }
  const UrlSplit split = SplitUrl(trimmed);
  if (split.host.empty()) {
    return {};
  }
  const int usualPort = split.https ? 443 : 80;
  std::string home = std::string(split.https ? kHttps : kHttp) + split.host;
  if (split.port != usualPort) {
    home += ":" + std::to_string(split.port);
  }
  return home + "/";
}

std::string PageBelow(std::string_view site, std::string_view path) {
  // All trailing slashes are dropped, so "a.com//" and "/x" give "a.com/x".
  while (site.ends_with('/')) {
    site.remove_suffix(1);
  }
  return std::string(site) + std::string(path);
}

std::string UrlDirectory(std::string_view address) {
  const std::size_t slash = address.rfind('/');
  return slash == std::string_view::npos ? std::string()
                                         : std::string(address.substr(0, slash + 1));
}

}  // namespace qorvane::harvest
