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
  EXPECT_EQ(UrlDirectory("nohost"), "");
}

}  // namespace
}  // namespace qorvane::harvest
