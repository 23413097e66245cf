/*
 * Tests address splitting: SplitUrl gives host, port and path, with port 80 by default or 443 for
 * https; UrlDirectory cuts after the last slash; SiteHomeAddress reduces an engine address to its
 * scheme, host and port with a closing slash.
 */
#include <gtest/gtest.h>

#include "harvest/address/UrlParts.h"

namespace qorvane::harvest {
namespace {

TEST(SplitUrl, FindsHostPortAndPath) {
  struct Case {
    std::string address;
    std::string host;
    int port;
    std::string path;
  };
  // An address without a scheme reads as http, a port that is no number falls back to 80, and a
  // bare host has an empty path.
  const Case cases[] = {
      {"http://www.a.test:8080/list/p1.htm?x=1", "www.a.test", 8080, "/list/p1.htm?x=1"},
      {"http://www.a.test", "www.a.test", 80, ""},
      {"www.a.test/a.htm", "www.a.test", 80, "/a.htm"},
      {"HTTPS://secure.a.test/x", "secure.a.test", 443, "/x"},
      {"http://h:notaport/x", "h", 80, "/x"},
  };
  for (const auto& c : cases) {
    const UrlSplit split = SplitUrl(c.address);
    EXPECT_EQ(split.host, c.host) << c.address;
    EXPECT_EQ(split.port, c.port) << c.address;
    EXPECT_EQ(split.path, c.path) << c.address;
  }
}

TEST(UrlDirectory, EndsWithTheLastSlash) {
  EXPECT_EQ(UrlDirectory("http://h/a/b.htm"), "http://h/a/");
  // An address without a slash has no directory, so the result is empty.
  EXPECT_EQ(UrlDirectory("nohost"), "");
}

TEST(UrlParts, TheSiteHomeOfAnEngineAddress) {
  const struct {
    const char* address;
    const char* expected;
  } cases[] = {
      {"http://www.example.com/list_(PAGENUM).htm", "http://www.example.com/"},
      {"https://shop.example.com/a/b?c=1", "https://shop.example.com/"},
      {"http://127.0.0.1:8765/gb/list_1.htm^http://127.0.0.1:8765/gb/list_2.htm",
       "http://127.0.0.1:8765/"},
      {"https://example.com:443/", "https://example.com/"},
      {"www.example.com/list.htm", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SiteHomeAddress(c.address), c.expected) << c.address;
  }
}

}  // namespace
}  // namespace qorvane::harvest
