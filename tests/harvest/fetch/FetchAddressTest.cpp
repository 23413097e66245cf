#include <gtest/gtest.h>

#include "harvest/fetch/FetchAddress.h"

namespace qorvane::harvest {
namespace {

TEST(FetchableAddress, KeepsHttpAddsItWhenMissingAndRefusesOtherSchemes) {
  // A colon inside the path or query, as in "u=mailto:x", is not read as a scheme; "\r\n" is
  // removed outright while the blank after it becomes %20, and existing escapes such as %20 are
  // not encoded again.
  const struct {
    std::string address;
    std::optional<std::string> fetched;
  } cases[] = {
      {"http://a.test/x", "http://a.test/x"},
      {"HTTP://a.test/x", "HTTP://a.test/x"},
      {"https://a.test/x", "https://a.test/x"},
      {"HttpS://a.test/x", "HttpS://a.test/x"},
      {"a.test/list.htm", "http://a.test/list.htm"},
      {"a.test:8080/list.htm", "http://a.test:8080/list.htm"},
      {"a.test:8080", "http://a.test:8080"},
      {"a.test/p?u=mailto:x", "http://a.test/p?u=mailto:x"},
      {"http://a.test/x\r\nX-Evil: 1", "http://a.test/xX-Evil:%201"},
      {"http://a.test/a b.htm?k=a b", "http://a.test/a%20b.htm?k=a%20b"},
      {"a.test/a b.htm", "http://a.test/a%20b.htm"},
      {"http://a.test/a%20b.htm?k=%E6%89%8B", "http://a.test/a%20b.htm?k=%E6%89%8B"},
      {"http://a.test/a\tb\x7F.htm", "http://a.test/a%09b%7F.htm"},
      {"", std::nullopt},
      {"\r\n", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"FTP://a.test/x", std::nullopt},
      {"data:text/html,hi", std::nullopt},
      {"javascript:void(0)", std::nullopt},
      {"mailto:sales@a.test", std::nullopt},
      {"git+ssh://a.test/x", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FetchableAddress(c.address, SiteEncoding::Utf8), c.fetched) << c.address;
  }
}

// A raw byte pair that is not valid UTF-8, such as B9 AB, is escaped byte for byte under either
// encoding, while real UTF-8 text is re-encoded into the site encoding's bytes under Cp936.
TEST(FetchableAddress, WritesCharactersBeyondAsciiInTheSiteEncoding) {
  const struct {
    std::string address;
    std::string cp936;
    std::string utf8;
  } cases[] = {
      {"http://a.test/公司/1.htm", "http://a.test/%B9%AB%CB%BE/1.htm",
       "http://a.test/%E5%85%AC%E5%8F%B8/1.htm"},
      {"a.test/s?k=手机 a", "http://a.test/s?k=%CA%D6%BB%FA%20a",
       "http://a.test/s?k=%E6%89%8B%E6%9C%BA%20a"},
      {"http://a.test/\xB9\xAB.htm", "http://a.test/%B9%AB.htm", "http://a.test/%B9%AB.htm"},
      {"http://a.test/%B9%AB.htm", "http://a.test/%B9%AB.htm", "http://a.test/%B9%AB.htm"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FetchableAddress(c.address, SiteEncoding::Cp936), c.cp936) << c.address;
    EXPECT_EQ(FetchableAddress(c.address, SiteEncoding::Utf8), c.utf8) << c.address;
  }
}

}  // namespace
}  // namespace qorvane::harvest
