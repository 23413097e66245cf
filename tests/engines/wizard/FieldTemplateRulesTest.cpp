/*
 * Checks the text rules behind field templates: choosing the row whose keyword a text holds,
 * splitting a label after its colon, counting words to choose a capture group, recognising blank
 * texts and escaping brackets.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engines/wizard/FieldTemplateRules.h"

namespace qorvane::engines {
namespace {

// Rows list comma-separated keywords, and an empty entry matches nothing. The text is cleaned of
// ASCII and wide blanks and of quotes before matching. The first row with a keyword wins, so
// "联系人电话" gives row 1, not row 3. A '>' before the keyword hides it, while a tag after it does
// not.
TEST(FieldTemplateRules, NamesTheFirstRowWithAKeywordInTheCleanedText) {
  const std::vector<std::string> rows{"公司名称,名称", "联系人", "职务", ",电话,Tel", "传真"};
  const struct {
    const char* text;
    std::optional<std::size_t> row;
  } cases[] = {
      {"电 话：0731", 3},           {"传　真：", 4},    {"\"联系人\"", 1},
      {"公司名称<b>", 0},           {"联系人电话", 1},  {"a>电话", std::nullopt},
      {"地址：长沙", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldOfText(c.text, rows), c.row) << c.text;
  }
}

// The split falls after the first colon of either width, so "电话:123：45" keeps "123：45" as its
// value. A value that is too short, even once blanks are ignored, gives no split, as does an ASCII
// colon at the very start.
TEST(FieldTemplateRules, SplitsALabelAfterItsColonWhenAValueFollows) {
  const struct {
    const char* text;
    const char* label;  // nullptr: no split
    const char* value;
  } cases[] = {
      {"电话：0731-1234", "电话：", "0731-1234"},
      {"Tel:0731-1234", "Tel:", "0731-1234"},
      {"电话:123：45", "电话:", "123：45"},
      {"：0731-1", "：", "0731-1"},  // the wide colon's second byte is past the start
      {"电话：长沙", "电话：", "长沙"},
      {":0731", nullptr, nullptr},
      {"电话：12", nullptr, nullptr},
      {"电话：  长 ", nullptr, nullptr},
      {"电话", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<LabelSplit> split = SplitAtLabel(c.text);
    ASSERT_EQ(split.has_value(), c.label != nullptr) << c.text;
    if (split) {
      EXPECT_EQ(split->label, c.label);
      EXPECT_EQ(split->value, c.value);
    }
  }
}

// Words are counted as blank runs that follow a non-blank character. A leading blank adds nothing,
// so " 0731" gives 0, and a trailing one counts, so "湖南 长沙 " gives 2. A count of 0, 1 or 2 widens
// the group word by word, and 3 gives the special (:SP:) group.
TEST(FieldTemplateRules, CountsWordsAndChoosesTheGroup) {
  const struct {
    const char* text;
    std::size_t words;
    const char* group;
  } cases[] = {
      {"0731-1234", 0, R"((\S+))"},           {" 0731", 0, R"((\S+))"},
      {"长沙  天心区", 1, R"((\S+\s*\S*))"},  {"湖南 长沙 ", 2, R"((\S+\s*\S*\s*\S*))"},
      {"湖南 长沙 天心区 某路", 3, "(:SP:)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WordCount(c.text), c.words) << c.text;
    EXPECT_EQ(CaptureGroupFor(WordCount(c.text)), c.group) << c.text;
  }
}

// Only ASCII whitespace is blank, not the wide space. Escaping covers round and square brackets
// but leaves braces, '.', '*' and '?' as they are.
TEST(FieldTemplateRules, BlankTextsAndEscapedBrackets) {
  EXPECT_TRUE(IsBlankText(""));
  EXPECT_TRUE(IsBlankText(" \r\n\t "));
  EXPECT_FALSE(IsBlankText("　"));
  EXPECT_FALSE(IsBlankText(" a "));
  EXPECT_EQ(EscapeBrackets("a(b)[c]{d}.*?"), R"(a\(b\)\[c\]{d}.*?)");
}

}  // namespace
}  // namespace qorvane::engines
