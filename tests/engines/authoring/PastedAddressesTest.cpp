#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/authoring/PastedAddresses.h"

namespace qorvane::engines {
namespace {

TEST(PastedAddresses, ReadsTheClipboardAsACommaList) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"", {}},
      {" \r\n\t ", {}},
      {"http://a/1.htm\r\nhttp://a/2.htm\nhttp://a/3.htm\n",
       {"http://a/1.htm", "http://a/2.htm", "http://a/3.htm"}},
      // Runs of separators of every kind count as one, also at the ends.
      {" ,a,, b ,\r\n, c,", {"a", "b", "c"}},
      // A quoted item keeps separators; a doubled quote is one quote.
      {R"("a b,c" "say ""hi""",d)", {"a b,c", R"(say "hi")", "d"}},
      {R"("")", {""}},
      // A quote inside an unquoted item is an ordinary character.
      {R"(a"b c)", {R"(a"b)", "c"}},
      // The closing quote ends the item; what follows it starts the next one.
      {R"("a"b)", {"a", "b"}},
      {R"("unclosed, to the end)", {"unclosed, to the end"}},
      {"列表页,第二页", {"列表页", "第二页"}},
  };
  for (const auto& [text, items] : cases) {
    EXPECT_EQ(SplitPastedAddresses(text), items) << text;
  }
}

}  // namespace
}  // namespace qorvane::engines
