// The cookie text a login in the program's browser leaves for the engine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harvest/fetch/SiteCookies.h"

namespace qorvane::harvest {
namespace {

TEST(SiteCookies, ASiteGetsTheCookiesItsRequestsWouldCarry) {
  const std::vector<BrowserCookie> jar = {
      {"sid", "abc", "www.example.com", "/"},    {"lang", "zh", ".example.com", ""},
      {"cart", "7", "www.example.com", "/shop"}, {"other", "1", "example.org", "/"},
      {"host", "only", "example.com", "/"},
  };
  // A dotted domain matches itself and any host under it, but not badexample.com. An undotted
  // domain matches its own host only. Scheme, host case and port are ignored. A path matches only
  // on a segment boundary, so /shop covers /shop/list.htm and /shop?page=2 but not /shopping/,
  // while an empty path covers all. Pairs come in jar order, joined by a semicolon and a space.
  const struct {
    const char* address;
    std::string expected;
  } cases[] = {
      {"http://www.example.com/", "sid=abc; lang=zh"},
      {"HTTP://WWW.Example.COM/login.asp", "sid=abc; lang=zh"},
      {"http://www.example.com/shop/list.htm", "sid=abc; lang=zh; cart=7"},
      {"http://www.example.com/shop?page=2", "sid=abc; lang=zh; cart=7"},
      {"http://www.example.com/shopping/", "sid=abc; lang=zh"},
      {"https://example.com:8443/", "lang=zh; host=only"},
      {"http://news.example.com/", "lang=zh"},
      {"http://badexample.com/", ""},
      {"http://127.0.0.1:8080/", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CookieTextFor(jar, c.address), c.expected) << c.address;
  }
}

TEST(SiteCookies, ACaptureThatDoesNotFitItsBufferIsNotTaken) {
  const std::string address = "http://127.0.0.1/";
  // "a=" and the value: 499 bytes fit beside the terminating zero, 500 do not.
  const std::vector<BrowserCookie> fits = {{"a", std::string(497, 'x'), "127.0.0.1", "/"}};
  const std::vector<BrowserCookie> tooLong = {{"a", std::string(498, 'x'), "127.0.0.1", "/"}};
  EXPECT_EQ(CapturedCookieText(fits, address).size(), 499U);
  EXPECT_EQ(CapturedCookieText(tooLong, address), "");
  EXPECT_EQ(CapturedCookieText({}, address), "");
}

TEST(SiteCookies, AShorterBoxKeepsOnlyWholePairs) {
  // The pairs take 10, 7 and 10 bytes with two-byte separators between them. So a limit of 19
  // keeps the first two exactly, 18 keeps one, and 5 keeps none, and a dropped pair takes its
  // separator with it.
  const std::string text = "sid=abcdef; lang=zh; cart=12345";
  const struct {
    std::size_t limit;
    std::string expected;
  } cases[] = {
      {100, text},
      {text.size(), text},
      {text.size() - 1, "sid=abcdef; lang=zh"},
      {19, "sid=abcdef; lang=zh"},
      {18, "sid=abcdef"},
      {5, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WholeCookiesWithin(text, c.limit), c.expected) << c.limit;
  }
}

}  // namespace
}  // namespace qorvane::harvest
