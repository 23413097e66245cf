// Where the program's browser goes for a typed address.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/BrowserTarget.h"

namespace qorvane::app {
namespace {

TEST(BrowserTarget, AHostWithoutSchemeGetsHttpAndASchemeIsKeptAsTyped) {
  const struct {
    const char* typed;
    std::optional<std::string> expected;
  } cases[] = {
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"www.example.com", "http://www.example.com"},
      {" 127.0.0.1:8080/list_1.htm ", "http://127.0.0.1:8080/list_1.htm"},
      {"HTTP://WWW.EXAMPLE.COM/A.ASP", "HTTP://WWW.EXAMPLE.COM/A.ASP"},
      {"http://www.example.com/", "http://www.example.com/"},
      // A secure address is not turned into "http://https://...".
      {"Https://www.example.com/", "Https://www.example.com/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BrowserTarget(c.typed), c.expected) << c.typed;
  }
}

}  // namespace
}  // namespace qorvane::app
