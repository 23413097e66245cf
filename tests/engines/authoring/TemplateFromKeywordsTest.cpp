/*
 * Tests TemplateFromKeywords, which looks on a page for the comma-separated keywords and turns the
 * value after the first usable label into a pattern with that value as its capture group. It gives
 * an empty string when no label serves. The second test checks that a template built by walking
 * the page is cut to 500 bytes without splitting a character.
 */
#include <gtest/gtest.h>

#include "base/Cp936.h"
#include "engines/authoring/TemplateFromKeywords.h"

namespace qorvane::engines {
namespace {

TEST(TemplateFromKeywords, TurnsTheValueAfterTheFirstUsableLabelIntoAGroup) {
  struct Case {
    const char* what;
    std::string page;
    std::string keywords;
    std::string result;
  };
  // The capture is \S+ for one word and \S+\s*\S* when the value spans a blank or a line break. A
  // ? in the label is escaped. A label with five Chinese characters before it and no tag is
  // already too deep and is skipped.
  const Case cases[] = {
      {"value right after the label", "<td>电话：0571-1234</td>", "联系电话,电话",
       R"(电话：(\S+)<)"},
      {"value over two lines", "<p>经营范围：五金\r\n工具</p>", "经营范围",
       R"(经营范围：(\S+\s*\S*)<)"},
      {"value in the next cell, tail of three characters per node",
       "<td>联系人：</td><td>王先生</td><td>x</td>", "联系人", R"(联系人：</td><td>(\S+)</td><t)"},
      {"a node of several words, question marks escaped", "<td>地址?</td><td>杭州 西湖区</td>",
       "地址", R"(地址\?</td><td>(\S+\s*\S*)</td>)"},
      {"a label deep in the text without a tag before it is passed over",
       "<p>please call the 电话 below</p><td>Tel:</td><td>123456</td>", "电话,Tel",
       R"(Tel:</td><td>(\S+)</td>)"},
      {"a Chinese character before the label counts two", "一二三四五电话<b>12345</b>", "电话", ""},
      {"a value that leads into an option list starts again behind it",
       "<td>地区</td><td><select><option>浙江省</option></select></td>"
       "<td>地区</td><td>杭州市</td>",
       "地区", R"(地区</td><td>(\S+)</td>)"},
      {"no label on the page", "<td>传真：123</td>", "电话,Tel", ""},
      {"no keywords", "<td>传真：123</td>", "", ""},
      {"the label is the last text", "<td>电话", "电话", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TemplateFromKeywords(c.page, c.keywords), c.result) << c.what;
  }
}

TEST(TemplateFromKeywords, ATemplateFromTheWalkIsCutTo500BytesOnAWholeCharacter) {
  // 10 bytes, then 9 bytes a repeat: the 500th byte falls inside a character.
  std::string page = "<td>简介:</td>";
  // In CP936 the pattern starts with 10 bytes and each repeat adds 9. After 54 repeats it is 496
  // bytes and <i> brings it to 499. The next 中 would take bytes 500 and 501, so the cut leaves
  // 499.
  for (int i = 0; i < 200; ++i) {
    page += "<i>中</i>";
  }
  page += "<b>正文内容</b>";
  const std::string result = TemplateFromKeywords(page, "简介");
  EXPECT_EQ(result.rfind("简介:</td><i>中</i>", 0), 0U);
  EXPECT_EQ(text::Cp936Length(result), 499U);
  EXPECT_TRUE(text::IsValidUtf8(result));
}

}  // namespace
}  // namespace qorvane::engines
