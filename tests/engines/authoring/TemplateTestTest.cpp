#include <gtest/gtest.h>

#include <string>

#include "engines/authoring/TemplateTest.h"

namespace qorvane::engines {
namespace {

TEST(TemplateTest, GivesTheFirstAlternativeWithCapturesJoinedByCarets) {
  const struct {
    std::string text;
    std::string templateText;
    std::string shown;
  } cases[] = {
      {"电话：12345<br>", R"(电话：(\d+)<br>)", "12345"},
      {"电话：12345<br>\r\n电话：678<br>", R"(电话：(\d+)<br>)", "12345^678"},
      {"x B7 y", R"(A(\d+)||B(\d+))", "7"},
      {"A1 B7", R"(A(\d+)||B(\d+))", "1"},
      // Without a capture group: one match gives nothing, three give three empty values.
      {"ab", "a", kNoMatch},
      {"a a a", "a", "^^"},
      // An alternative that does not compile, or is empty, is tried and gives nothing.
      {"B7", R"(A(\d+||||B(\d+))", "7"},
      {"B7", "(", kNoMatch},
      {"", R"((\d*))", kNoMatch},
      // No clean-up: tags, blanks and length stay as captured; "(:SP:)" is pattern text.
      {"<b> Tel </b>", "<b>(.*)</b>", " Tel "},
      {"a(:SP:)b", "a(:SP:)b", kNoMatch},
      // Stored line breaks in the template stand for real ones.
      {"名称\r\n甲公司\n", "名称#13#10(.+?)#10", "甲公司"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TestTemplate(c.text, c.templateText).Shown(), c.shown) << c.templateText;
  }
}

TEST(TemplateTest, ReportsEveryTriedAlternativeWithItsSpansInTheText) {
  const std::string text = "甲 A= B=7 B=89";
  const TemplateTestResult result = TestTemplate(text, R"(A=(\d+)||(x)?B=(\d+)||C)");
  ASSERT_EQ(result.tried.size(), 2U);  // the third is never tried
  ASSERT_EQ(result.winner, 1U);

  const TestedAlternative& first = result.tried[0];
  EXPECT_EQ(first.pattern, R"(A=(\d+))");
  EXPECT_TRUE(first.compiles);
  EXPECT_TRUE(first.matches.empty());

  // Group 1 of the winner never takes part; its match spans are byte offsets.
  const TestedAlternative& second = result.tried[1];
  EXPECT_EQ(second.value, "^");
  ASSERT_EQ(second.matches.size(), 2U);
  EXPECT_EQ(text.substr(second.matches[0].whole.offset, second.matches[0].whole.length), "B=7");
  EXPECT_EQ(text.substr(second.matches[1].whole.offset, second.matches[1].whole.length), "B=89");
  EXPECT_FALSE(second.matches[0].capture);

  const TemplateTestResult captured = TestTemplate(text, R"(B=(\d+))");
  ASSERT_EQ(captured.tried[0].matches.size(), 2U);
  const TextSpan capture = *captured.tried[0].matches[1].capture;
  EXPECT_EQ(capture.offset, text.find("89"));
  EXPECT_EQ(capture.length, 2U);
}

TEST(TemplateTest, ABrokenPatternIsReportedAsNotCompiling) {
  const TemplateTestResult result = TestTemplate("abc", "a(b");
  ASSERT_EQ(result.tried.size(), 1U);
  EXPECT_FALSE(result.tried[0].compiles);
  EXPECT_FALSE(result.winner);
  EXPECT_EQ(result.Shown(), kNoMatch);
}

TEST(TemplateTest, InputChecksFollowTheMode) {
  EXPECT_EQ(CheckTemplateTestInput(true, " \r\n", "(x)"), kEmptyTestText);
  EXPECT_EQ(CheckTemplateTestInput(true, "text", " \t"), kEmptyTestTemplate);
  EXPECT_EQ(CheckTemplateTestInput(false, "", " "), kEmptyTestTemplate);
  EXPECT_EQ(CheckTemplateTestInput(false, "", "(x)"), std::nullopt);
  EXPECT_EQ(CheckTemplateTestInput(true, " x ", "(x)"), std::nullopt);
}

}  // namespace
}  // namespace qorvane::engines
