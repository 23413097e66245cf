/*
 * Checks the text helpers that templates rely on: splitting a template on its separators, picking
 * one "^"-joined piece, and cleaning values, links and url text. CleanFieldText strips tags first,
 * then decodes character references once. It turns non-breaking spaces into spaces, collapses runs
 * of spaces, drops control characters and trims. Last, it cuts to a CP936 byte limit without
 * splitting a character.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Cp936.h"
#include "harvest/template/TemplateText.h"
#include "harvest/template/TextCleaning.h"

namespace qorvane::harvest {
namespace {

TEST(SplitText, KeepsInnerEmptyPiecesAndDropsOnlyTheTrailingOne) {
  using Pieces = std::vector<std::string>;
  // An empty text gives no pieces at all.
  EXPECT_EQ(SplitText("", "||"), Pieces{});
  EXPECT_EQ(SplitText("a", "||"), Pieces{"a"});
  EXPECT_EQ(SplitText("a||", "||"), Pieces{"a"});
  EXPECT_EQ(SplitText("||a", "||"), (Pieces{"", "a"}));
  EXPECT_EQ(SplitText("a||||b||", "||"), (Pieces{"a", "", "b"}));
  // Only one trailing empty piece is dropped; the empty piece between the two separators stays.
  EXPECT_EQ(SplitText("a||||", "||"), (Pieces{"a", ""}));
  // Pieces are not trimmed.
  EXPECT_EQ(SplitText(" a ^ b ", "^"), (Pieces{" a ", " b "}));
  // An empty separator leaves the text whole.
  EXPECT_EQ(SplitText("a^b", ""), Pieces{"a^b"});
}

TEST(PickPart, ReturnsThePieceByIndexOrNothing) {
  EXPECT_EQ(PickPart("A^B", "^", 0), "A");
  EXPECT_EQ(PickPart("A^B", "^", 1), "B");
  EXPECT_EQ(PickPart("A^B", "^", 2), "");
  // An index past the last piece, or below 0, gives an empty string.
  EXPECT_EQ(PickPart("A^B", "^", -1), "");
  // An empty piece between two separators still takes a position.
  EXPECT_EQ(PickPart("甲^^丙", "^", 1), "");
  EXPECT_EQ(PickPart("甲^^丙", "^", 2), "丙");
}

TEST(CutAtFirst, CutsOnlyAtTheFirstSeparator) {
  const TemplateCut cut = CutAtFirst("a||b||c", "||");
  EXPECT_EQ(cut.head, "a");
  ASSERT_TRUE(cut.tail);
  EXPECT_EQ(*cut.tail, "b||c");

  const TemplateCut none = CutAtFirst("abc", "$$");
  EXPECT_EQ(none.head, "abc");
  EXPECT_FALSE(none.tail);

  // The tail is absent when the separator is missing, but holds an empty string when the separator
  // ends the text.
  const TemplateCut trailing = CutAtFirst("abc$$", "$$");
  ASSERT_TRUE(trailing.tail);
  EXPECT_EQ(*trailing.tail, "");
}

TEST(StripTags, RemovesTagsAndKeepsLetterCaseAndReferences) {
  // Tags go, while the text between them, letter case included, stays.
  EXPECT_EQ(StripTags("<b>ABB</b>（中国）电气有限公司"), "ABB（中国）电气有限公司");
  EXPECT_EQ(StripTags("通过<b>ISO9001</b>认证，主营PCB"), "通过ISO9001认证，主营PCB");
  EXPECT_EQ(StripTags("Tel &quot;X&quot;"), "Tel &quot;X&quot;");  // no "<": untouched
  // The result is trimmed, and references are left for a later step.
  EXPECT_EQ(StripTags("<p> A &quot;B&quot; &lt;C&gt; </p>"), "A &quot;B&quot; &lt;C&gt;");
  EXPECT_EQ(StripTags("<a href=\"x\">联系方式</a>"), "联系方式");
  EXPECT_EQ(StripTags("ok <b>bold</b> then <i"), "");  // an unclosed "<" empties the value
  // A lone ">" with no "<" before it stays.
  EXPECT_EQ(StripTags("1 > 0 <br>"), "1 > 0");
}

TEST(CleanFieldText, AppliesTheStepsInOrder) {
  struct Case {
    std::string input;
    std::size_t maxLength;
    std::string expected;
  };
  // &lt;b&gt; becomes <b> only after the tags were stripped, so it survives. &nbsp; and &#160;
  // become spaces that collapse to one. The decoded "<br>;" becomes CRLF. The 10-byte cut happens
  // last.
  const std::vector<Case> cases = {
      {"<b>Tel</b>&amp;1", 100, "Tel&1"},
      {"A&amp;B贸易", 100, "A&B贸易"},  // references are decoded without any tag too
      {"<b>ABB</b>（中国）电气有限公司", 100, "ABB（中国）电气有限公司"},
      {"&lt;b&gt;PCB&lt;/b&gt;", 100, "<b>PCB</b>"},  // decoded after the tags went
      {"&#x4E2D;&#20013;&middot;", 100, "中中·"},
      {"  王建国&nbsp;&#160;&nbsp;先生  ", 100, "王建国 先生"},
      {"&nbsp;长沙&nbsp;", 100, "长沙"},
      {"a    b\x07 c", 100, "a b c"},
      {"a \x07 b", 100, "a  b"},  // BEL goes after the spaces were collapsed
      {"a&#7;b", 100, "ab"},
      {"line&lt;br&gt;;next", 100, "line\r\nnext"},
      {"<i>line</i>&lt;br&gt;;next", 100, "line\r\nnext"},
      {"line&amp;lt;br&amp;gt;;next", 100, "line&lt;br&gt;;next"},  // decoded once
      {"\r\n\t 长沙 \r\n", 100, "长沙"},
      {"0731-84561234 ext 8", 10, "0731-84561"},
      {"&#x4E2D;&#22269;", 3, "中"},  // cut after decoding
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CleanFieldText(c.input, c.maxLength), c.expected) << c.input;
  }
}

TEST(CleanFieldText, CutsChineseTextByCp936BytesWithoutSplittingACharacter) {
  // 6 characters = 12 CP936 bytes (18 UTF-8 bytes).
  const std::string name = "恒远机械设备";
  EXPECT_EQ(CleanFieldText(name, 12), name);
  EXPECT_EQ(CleanFieldText(name, 10), "恒远机械设");
  EXPECT_EQ(CleanFieldText(name, 11), "恒远机械设");  // half a character is dropped
  // "ab" takes 2 of the 5 bytes, which leaves room for one Chinese character and not two.
  EXPECT_EQ(CleanFieldText("ab" + name, 5), "ab恒");
  // 9 bytes fit four characters, which is 8 bytes.
  EXPECT_EQ(text::Cp936Length(CleanFieldText(name, 9)), 8u);
  EXPECT_TRUE(text::IsValidUtf8(CleanFieldText(name, 7)));
}

TEST(CleanLink, DropsQuotesSpacesEntitiesAndEverythingFromAnAngleBracket) {
  EXPECT_EQ(CleanLink("  \"/com/1.htm\" "), "/com/1.htm");
  EXPECT_EQ(CleanLink("'/com/1.htm'"), "/com/1.htm");
  EXPECT_EQ(CleanLink("/com/&nbsp;1.htm"), "/com/1.htm");
  // Everything from the first ">" on is dropped, leaving the attributes before it.
  EXPECT_EQ(CleanLink("href=/com/1.htm target=_blank>长沙</a>"), "href=/com/1.htm target=_blank");
  EXPECT_EQ(CleanLink("/com/1.htm<br>"), "/com/1.htm");
  // A link that starts with "<" becomes empty.
  EXPECT_EQ(CleanLink("<a href=x>"), "");
}

TEST(CheckUrlText, KeepsTextsThatHoldAnAddressAndEmptiesOthers) {
  EXPECT_EQ(CheckUrlText("http://www.hengyuan.test"), "http://www.hengyuan.test");
  EXPECT_EQ(CheckUrlText("www.xinrui.test"), "www.xinrui.test");
  // Text around an address is kept as it stands, not reduced to the address.
  EXPECT_EQ(CheckUrlText("网址：192.168.10.20/shop"), "网址：192.168.10.20/shop");
  EXPECT_EQ(CheckUrlText("a.test^www.b.example.net"), "a.test^www.b.example.net");
  EXPECT_EQ(CheckUrlText("暂无"), "");
  EXPECT_EQ(CheckUrlText("abc.test"), "");     // one dot is not enough
  EXPECT_EQ(CheckUrlText("WWW.ABC.COM"), "");  // the name must have a lower-case letter
  EXPECT_EQ(CheckUrlText(""), "");
}

}  // namespace
}  // namespace qorvane::harvest
