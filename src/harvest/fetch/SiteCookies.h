#pragma once

// The cookie text of a site, as the engine's cookie box holds it and every fetch sends it:
// "name=value; name=value". A login made in the program's browser is turned into it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane::harvest {

struct BrowserCookie {
  std::string name;
  std::string value;
  std::string domain;  // "host" for the host alone, ".example.com" for it and its sub-hosts
  std::string path;    // empty or "/" for the whole site
};

// The text a login capture keeps at most: a longer one is not taken at all.
inline constexpr std::size_t kCapturedCookieLimit = 500;

// The cookies that a request to the address would carry, in the order given, as
// "name=value; name=value"; empty when none does.
std::string CookieTextFor(const std::vector<BrowserCookie>& cookies, std::string_view address);

// CookieTextFor, or empty when the text does not fit kCapturedCookieLimit bytes (with room
// for the terminating zero a fixed buffer would need).
std::string CapturedCookieText(const std::vector<BrowserCookie>& cookies, std::string_view address);

// The leading whole "name=value" pairs of a cookie text that fit maxBytes: a pair cut in
// its middle would send a value the site never set.
std::string WholeCookiesWithin(std::string_view text, std::size_t maxBytes);

}  // namespace qorvane::harvest
