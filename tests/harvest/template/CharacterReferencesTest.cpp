/*
 * Checks DecodeCharacterReferences against decimal and hex references, named references with and
 * without their semicolon, text that holds no reference, and the non-breaking space. It also
 * checks the named table that NamedCharacterReferences returns. Each table of cases goes through
 * ExpectDecoded, which reports the input of any case that fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harvest/template/CharacterReferences.h"
#include "harvest/template/NamedCharacterReferences.h"

namespace qorvane::harvest {
namespace {

struct Case {
  std::string input;
  std::string expected;
};

void ExpectDecoded(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeCharacterReferences(c.input), c.expected) << c.input;
  }
}

TEST(CharacterReferences, DecodesNumbersInDecimalAndHexWithOrWithoutTheSemicolon) {
  // Zero, surrogates, values past 0x10FFFF and overflowing numbers become U+FFFD, while 0x10FFFF
  // itself is kept. The last case is split into two literals so that a is not read as another hex
  // digit of \x0C.
  ExpectDecoded({
      {"&#20013;&#22269;", "中国"},
      {"&#x4E2D;&#X56fd;", "中国"},
      {"&#20013国", "中国"},
      {"&#x4e2d", "中"},
      {"&#65;&#x42;C", "ABC"},
      {"&#128512;", "\xF0\x9F\x98\x80"},
      {"&#0;", "\xEF\xBF\xBD"},
      {"&#xD800;&#57343;", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogates
      {"&#x110000;", "\xEF\xBF\xBD"},
      {"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
      {"&#99999999999999999999999;", "\xEF\xBF\xBD"},
      // 0x80-0x9F as Windows-1252; a number it has no character for stands for itself.
      {"&#x80;&#150;&#x99;", "€–™"},
      {"&#x81;", "\xC2\x81"},
      {"&#12a",
       "\x0C"
       "a"},  // a decimal number ends at the first letter
  });
}

TEST(CharacterReferences, DecodesNamesWithTheirSemicolon) {
  // A name without its semicolon is decoded only if it is a legacy name, so &hellip stays as
  // written.
  ExpectDecoded({
      {"A&amp;B贸易", "A&B贸易"},
      {"&lt;&gt;&quot;&apos;", "<>\"'"},
      {"张三&middot;李四", "张三·李四"},
      {"&hellip;&mdash;&ldquo;", "…—“"},
      {"&AMP;&Amp;", "&&Amp;"},                     // names are case-sensitive
      {"&NotEqualTilde;", "\xE2\x89\x82\xCC\xB8"},  // two code points
      {"&CounterClockwiseContourIntegral;", "∳"},
      {"&hellip &nosuchname;", "&hellip &nosuchname;"},  // no legacy name: needs its ";"
  });
}

TEST(CharacterReferences, DecodesLegacyNamesWithoutASemicolonOnlyBeforeAnythingButAName) {
  // &copy decodes before a space or a dot but not before a letter, digit or =, so a query string
  // like x=1&copy=2 survives; at the end of the text, &amp still decodes.
  ExpectDecoded({
      {"&copy 2024", "© 2024"},
      {"&copy.", "©."},
      {"A&ampB", "A&ampB"},
      {"A&amp", "A&"},
      {"a.php?x=1&copy=2", "a.php?x=1&copy=2"},
      {"&copy2", "&copy2"},
      {"&frac12 kg", "½ kg"},
      {"&notit;", "&notit;"},
      {"&not;&not.", "¬¬."},
  });
}

TEST(CharacterReferences, DecodesInOnePassAndLeavesTextThatIsNoReference) {
  // Decoded output is never scanned again, so &amp;lt; yields &lt; and stops there.
  ExpectDecoded({
      {"&amp;lt;", "&lt;"},
      {"&amp;#20013;", "&#20013;"},
      {"", ""},
      {"no reference", "no reference"},
      {"& &; &# &#; &#x; &#xG", "& &; &# &#; &#x; &#xG"},
      {"R&D&", "R&D&"},
      {"&&amp;", "&&"},
  });
}

TEST(CharacterReferences, MakesANonBreakingSpaceAPlainSpace) {
  // A literal U+00A0 is kept. The strings are split so that the b after \xA0 is not read as
  // another hex digit.
  ExpectDecoded({
      {"a&nbsp;b&#160;c&#xA0;d&nbsp", "a b c d "},
      {"a\xC2\xA0"
       "b",
       "a\xC2\xA0"
       "b"},  // a character written as it is stays
  });
}

TEST(CharacterReferences, TheNamedTableIsHtmlsWholeTableSortedForItsSearch) {
  const auto references = NamedCharacterReferences();
  // 2231 named references, counting each name with and without its semicolon.
  EXPECT_EQ(references.size(), 2231U);
  EXPECT_TRUE(std::is_sorted(references.begin(), references.end(),
                             [](const NamedCharacterReference& a,
                                const NamedCharacterReference& b) { return a.name < b.name; }));
  // Every name decodes to its own text.
  for (const NamedCharacterReference& reference : references) {
    // The decoder turns the non-breaking space into a plain space, so the expected text does too.
    const std::string text = reference.text == "\xC2\xA0" ? " " : std::string(reference.text);
    // The trailing space lets each legacy name without its semicolon decode, because a space is
    // not a name character.
    EXPECT_EQ(DecodeCharacterReferences("&" + std::string(reference.name) + " "), text + " ")
        << reference.name;
  }
}

}  // namespace
}  // namespace qorvane::harvest
