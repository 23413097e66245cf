#pragma once

#include <string>
#include <string_view>

namespace qorvane::harvest {

struct UrlSplit {
  std::string host;
  int port = 80;     // the port written in the address, 80 when none (443 for https)
  std::string path;  // from the "/" after the host on, with the query; empty when none
  bool https = false;
};

// Host, port and path of an address; the host part starts after the first "http://" or
// "https://" (any letter case) and ends before the next "/".
UrlSplit SplitUrl(std::string_view address);

// False for an address without a host or whose host lies in the reserved domain "invalid":
// an installation's placeholder for a server it has not been given.
bool NamesServer(std::string_view address);

// "http(s)://host[:port]/" of an address that begins with a web scheme and names a host;
// empty otherwise. Where a visit to the site starts.
std::string SiteHomeAddress(std::string_view address);

// A page of a site: the path (beginning with "/") after the site's address, whether that ends
// with "/" or not.
std::string PageBelow(std::string_view site, std::string_view path);

// The address up to and including its last "/"; empty when it holds no "/".
std::string UrlDirectory(std::string_view address);

}  // namespace qorvane::harvest
