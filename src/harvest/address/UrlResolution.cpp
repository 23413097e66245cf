#include "harvest/address/UrlResolution.h"

#include "base/Strings.h"
#include "harvest/address/UrlParts.h"

namespace qorvane::harvest {
namespace {

constexpr std::string_view kHttp = "http://";
constexpr std::string_view kHttps = "https://";

bool HasWebScheme(std::string_view address) {
  return text::StartsWithIgnoreCase(address, kHttp) || text::StartsWithIgnoreCase(address, kHttps);
}

}  // namespace

std::string ResolveUrl(std::string_view base, std::string_view link) {
  if (HasWebScheme(link)) {
    return std::string(link);
  }
  if (link.starts_with('/')) {
    return UrlSiteRoot(base) + std::string(link);
  }
  if (link.starts_with("../")) {
    return UrlParentDirectory(base) + std::string(link.substr(3));
  }
  return UrlDirectory(base) + std::string(link);
}

std::string UrlSiteRoot(std::string_view base) {
  // Without a scheme the host is taken to start within the first seven characters.
  const std::size_t hostStart =
      text::StartsWithIgnoreCase(base, kHttps) ? kHttps.size() : kHttp.size();
  if (base.size() <= hostStart) {
    return std::string(base);
  }
  return std::string(base.substr(0, base.find('/', hostStart)));
}

std::string UrlParentDirectory(std::string_view base) {
  const std::string directory = UrlDirectory(base);
  if (directory.empty()) {
    return {};
  }
  std::string parent = UrlDirectory(std::string_view(directory).substr(0, directory.size() - 1));
  // Going up from the site's top directory would leave the site ("http://" alone, or the
  // host taken for a directory name); like a browser, stay at the top.
  const std::string root = UrlSiteRoot(base);
  if (HasWebScheme(base) && parent.size() <= root.size()) {
    parent = root + "/";
  }
  return parent;
}

}  // namespace qorvane::harvest
