#include <gtest/gtest.h>

#include "harvest/fetch/FetchAddress.h"

namespace qorvane::harvest {
namespace {

TEST(FetchableAddress, KeepsHttpAddsItWhenMissingAndRefusesOtherSchemes) {
  const struct {
    std::string address;
    std::optional<std::string> fetched;
  } cases[] = {
      {"http://a.com/x", "http://a.com/x"},
      {"HTTP://a.com/x", "HTTP://a.com/x"},
      {"https://a.com/x", "https://a.com/x"},
      {"HttpS://a.com/x", "HttpS://a.com/x"},
      {"a.com/list.htm", "http://a.com/list.htm"},
      {"a.com:8080/list.htm", "http://a.com:8080/list.htm"},
      {"a.com:8080", "http://a.com:8080"},
      {"a.com/p?u=mailto:x", "http://a.com/p?u=mailto:x"},
      {"http://a.com/x\r\nX-Evil: 1", "http://a.com/xX-Evil: 1"},
      {"", std::nullopt},
      {"\r\n", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"FTP://a.com/x", std::nullopt},
      {"data:text/html,hi", std::nullopt},
      {"javascript:void(0)", std::nullopt},
      {"mailto:sales@a.com", std::nullopt},
      {"git+ssh://a.com/x", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FetchableAddress(c.address), c.fetched) << c.address;
  }
}

}  // namespace
}  // namespace qorvane::harvest
