/*
 * Checks Pattern, the compiled regular expression behind every template, and PatternCache, which
 * hands out one shared Pattern per source text. The cases pin down the matching rules: dot spans
 * line breaks, ^ and $ mean the whole text, \w and \d cover ASCII only, and dot and classes take
 * whole UTF-8 characters. Invalid byte sequences match nothing, and runaway, slow or deeply
 * recursive searches end as no match. AnalysePattern reports whether a source may backtrack
 * heavily and how many bytes of literal text start it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "harvest/template/Pattern.h"
#include "harvest/template/PatternCache.h"
#include "harvest/template/PatternShape.h"

namespace qorvane::harvest {
namespace {

// Collects group 1 of every match in order; it is empty for a match that has no group 1.
std::vector<std::string> Group1s(const Pattern& pattern, std::string_view text) {
  std::vector<std::string> values;
  for (const Pattern::Match& match : pattern.FindAll(text)) {
    values.emplace_back(match.group1);
  }
  return values;
}

std::vector<std::string> Wholes(const Pattern& pattern, std::string_view text) {
  std::vector<std::string> values;
  for (const Pattern::Match& match : pattern.FindAll(text)) {
    values.emplace_back(match.whole);
  }
  return values;
}

using Texts = std::vector<std::string>;

TEST(Pattern, DotMatchesLineBreaksAndAnchorsMeanTheWholeText) {
  EXPECT_EQ(Group1s(Pattern("<td>(.*?)</td>"), "<td>a\r\nb</td><td>c</td>"),
            (Texts{"a\r\nb", "c"}));
  // ^ matches only at the start of the text, not after the LF.
  EXPECT_EQ(Wholes(Pattern("^\\w+"), "ab\ncd"), Texts{"ab"});
  EXPECT_EQ(Wholes(Pattern("\\w+$"), "ab\ncd\n"), Texts{});  // no match before a final LF
  EXPECT_EQ(Wholes(Pattern("\\w+$"), "ab\ncd"), Texts{"cd"});
}

TEST(Pattern, IsCaseSensitiveUnlessThePatternSaysOtherwise) {
  EXPECT_EQ(Wholes(Pattern("tel"), "Tel tel TEL"), Texts{"tel"});
  // An inline (?i) turns on case-insensitive matching for that pattern.
  EXPECT_EQ(Wholes(Pattern("(?i)tel"), "Tel tel TEL"), (Texts{"Tel", "tel", "TEL"}));
}

TEST(Pattern, ClassShorthandsCoverAsciiOnlyWhileDotTakesWholeCharacters) {
  // The Chinese characters and é are not \w, so they break the run.
  EXPECT_EQ(Wholes(Pattern("\\w+"), "ab_1长沙é2"), (Texts{"ab_1", "2"}));
  // Full-width digits are not \d.
  EXPECT_EQ(Wholes(Pattern("\\d+"), "电话１２3"), Texts{"3"});
  EXPECT_EQ(Group1s(Pattern("联系人：(.)"), "联系人：王建国"), Texts{"王"});
  // [^<]+ takes whole Chinese characters.
  EXPECT_EQ(Group1s(Pattern("称：([^<]+)<"), "名称：长沙恒远<"), Texts{"长沙恒远"});
}

TEST(Pattern, GreedyByDefaultWithLazyFormsAvailable) {
  EXPECT_EQ(Group1s(Pattern("<b>(.*)</b>"), "<b>1</b><b>2</b>"), Texts{"1</b><b>2"});
  EXPECT_EQ(Group1s(Pattern("<b>(.*?)</b>"), "<b>1</b><b>2</b>"), (Texts{"1", "2"}));
}

TEST(Pattern, NextMatchStartsAtTheEndOfThePreviousOneAndEmptyMatchesMoveOn) {
  // Matches do not overlap: "aaaaa" yields two, and the last a is left over.
  EXPECT_EQ(Wholes(Pattern("aa"), "aaaaa"), (Texts{"aa", "aa"}));
  // After an empty match the search moves on by one whole character. The 3-byte 长 is stepped over
  // as a unit, with empty matches before it and at the end.
  EXPECT_EQ(Wholes(Pattern("x*"), "x长x"), (Texts{"x", "", "x", ""}));
  // The look-behind sees the text before the point where the next search starts.
  EXPECT_EQ(Wholes(Pattern("(?<=a)b"), "abab"), (Texts{"b", "b"}));
}

TEST(Pattern, GroupOneIsEmptyWhenMissingOrUnused) {
  const auto match = Pattern("(a)|b").FindFirst("b");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->whole, "b");
  EXPECT_EQ(match->group1, "");
  // A pattern with no group gives an empty group 1 for each match.
  EXPECT_EQ(Group1s(Pattern("a"), "aa"), (Texts{"", ""}));
  // A Match keeps group 1 only, not the groups after it.
  EXPECT_EQ(Group1s(Pattern("(a)(b)(c)(d)"), "abcd"), Texts{"a"});
}

TEST(Pattern, GroupsOfTheFirstMatchAreAllRecorded) {
  const Pattern pattern("(a)(x)?(b+)(c)");
  // The first match is "abbc", and the vector holds it followed by nine groups, ten entries in
  // all. The unset (x)? and the unused fifth to ninth groups are empty.
  const auto groups = pattern.FindFirstWithGroups("zabbc abc");
  ASSERT_TRUE(groups);
  EXPECT_EQ(*groups,
            (std::vector<std::string_view>{"abbc", "a", "", "bb", "c", "", "", "", "", ""}));
  // Groups past the pattern's own stay empty after a match of a pattern with more of them.
  ASSERT_TRUE(Pattern("(1)(2)(3)(4)(5)").FindFirstWithGroups("12345"));
  EXPECT_EQ((*Pattern("(q)").FindFirstWithGroups("q"))[2], "");
  EXPECT_FALSE(pattern.FindFirstWithGroups("xyz"));
  // An invalid pattern gives no groups.
  EXPECT_FALSE(Pattern("(").FindFirstWithGroups("("));
}

TEST(Pattern, APatternThatDoesNotCompileMatchesNothing) {
  // The empty source counts as invalid too. The others are unbalanced, a duplicate group name, an
  // escape that is rejected, and invalid UTF-8.
  for (const char* source : {"", "(", "a[", "*", "(?<n>a)(?<n>b)", "\\C", "\xFF(a)"}) {
    const Pattern pattern(source);
    EXPECT_FALSE(pattern.IsValid()) << source;
    EXPECT_FALSE(pattern.FindFirst("a(b")) << source;
    EXPECT_TRUE(pattern.FindAll("a(b").empty()) << source;
  }
}

TEST(Pattern, ClassesMatchChineseCharactersAfterALiteralStart) {
  const std::string page = "<td>联系人：</td> <td>王先生</td> <td>a b</td>";
  // "a b" holds a space, so \S+ does not match that cell.
  EXPECT_EQ(Group1s(Pattern(R"(<td>(\S+)</td>)"), page), (Texts{"联系人：", "王先生"}));
  // \S takes one whole character, so group 1 is 联 rather than a single byte of it.
  EXPECT_EQ(Group1s(Pattern(R"(<td>(\S)\S*</td>)"), page), (Texts{"联", "王"}));
  EXPECT_EQ(Group1s(Pattern(R"(</td> <td>([^<]+)<)"), page), (Texts{"王先生"}));
  // The same on a page with an invalid sequence elsewhere.
  EXPECT_EQ(Group1s(Pattern(R"(<td>(\S+)</td>)"), page + "\xFF"), (Texts{"联系人：", "王先生"}));
}

TEST(Pattern, MatchesAroundInvalidUtf8InAPage) {
  // An invalid sequence matches no pattern item, so a value cannot run across it.
  const std::string page =
      "<td>公司</td>\xFF<td>名\xB9\xAB"
      "b</td><td>名称</td>\xE5\x85";
  // The middle cell holds invalid bytes, so (.*?) cannot reach its </td> and only the two clean
  // cells match.
  EXPECT_EQ(Group1s(Pattern("<td>(.*?)</td>"), page), (Texts{"公司", "名称"}));
  // Dot skips the lone invalid byte and the cut-off sequence at the end, and matches only "a".
  EXPECT_EQ(Wholes(Pattern("."),
                   "\xFF"
                   "a\xE5\x85"),
            Texts{"a"});
  // The \xFF escape does not match the raw byte, so only "b" is found.
  EXPECT_EQ(Wholes(Pattern("\\xFF|b"), page), Texts{"b"});
}

TEST(Pattern, ARunawayPatternEndsAsNoMatch) {
  const std::string text = std::string(5000, 'a') + "b";
  // With 5000 a's and then "b", the nested quantifier backtracks far past any limit before it
  // would fail.
  const Pattern nested("(a+)+$");
  ASSERT_TRUE(nested.IsValid());
  EXPECT_FALSE(nested.FindFirst(text));
  EXPECT_TRUE(nested.FindAll(text).empty());

  // Matches found before the limit is hit do not count either.
  const std::string mixed = "ab" + text;
  EXPECT_TRUE(Pattern("(?:a|(a+)+$)b").FindAll(mixed).empty());
}

TEST(Pattern, ASearchThatStaysUnderTheLimitAtEveryPositionStillEndsAsNoMatch) {
  // Each run of a's costs tens of thousands of steps at each of its positions: well under
  // the match limit, but many minutes for the whole text before the match at its end.
  std::string text;
  for (int i = 0; i < 4000; ++i) {
    // 4000 blocks of 22 a's and "!", then "aa", make 92,002 bytes whose only match is the final
    // "aa".
    text += std::string(22, 'a') + "!";
  }
  text += "aa";
  // That real match is not reported, because the whole search runs out of its budget first.
  EXPECT_TRUE(Pattern("(a|aa)+$").FindAll(text).empty());
  EXPECT_EQ(Pattern("(a|aa)+$").FindAll("a!aa").size(), 1u);
}

TEST(Pattern, TheTimeBudgetAlsoHoldsBehindALiteralStart) {
  std::string text;
  for (int i = 0; i < 4000; ++i) {
    text += "<td>" + std::string(22, 'a') + "!";
  }
  text += "<td>aa";
  EXPECT_TRUE(Pattern("<td>(a|aa)+$").FindAll(text).empty());
  EXPECT_TRUE(Pattern("<td>(?:a|aa)+$").FindAll(text).empty());
  // On a short text the match is found, and group 1 holds its last repetition, a single "a".
  EXPECT_EQ(Group1s(Pattern("<td>(a|aa)+$"), "<td>a!<td>aa"), Texts{"a"});
}

TEST(PatternShape, FindsPatternsThatCanBacktrackHeavilyAndTheirLiteralStart) {
  struct Case {
    std::string pattern;
    bool heavy;
    std::size_t prefix;
  };
  // literalPrefix counts bytes: "联系人：" is 12 and "<h3>简介</h3>" is 15. A character followed by a
  // quantifier is left out of the prefix. Top-level alternation, (?x) and (*UTF) leave no prefix
  // at all.
  const std::vector<Case> cases = {
      {"联系人：(.*?)<", false, 12},
      {"<td>(.*?)</td>", false, 4},
      {"<h3>简介</h3>\\s*<p>(.*?)</p>", true, 15},
      {"<td>(a|aa)+$", true, 4},
      {"(a+)+$", true, 0},
      {"ab*c(.*)d", true, 1},        // "b" belongs to its quantifier
      {"长沙?x(.*)y(.*)", true, 3},  // so does a whole character
      {"ab{2}(.*)c", true, 1},
      {"a{,2}(.*)c", true, 0},  // a brace that may be a quantifier counts as one
      {"x[(*+]y(.*)", false, 1},
      {"x\\(a+\\)+", true, 1},
      {"x(a)?(.*)", false, 1},
      {"x(a)\\1", true, 1},
      {"x(?1)(a)", true, 1},
      {"x(?i)a", false, 1},
      {"abc|(a+)+", true, 0},
      {"(?:abc|def)(a+)+", true, 0},
      {"x(?x) a # (", true, 0},
      {"(*UTF)x.*y.*", true, 0},
      {"x\\Q(a+)+\\E", false, 1},
      {"x(?#a+b+)y", false, 1},
      {"x.*+y.*?", true, 1},
      {"x.*+y", false, 1},
  };
  for (const Case& c : cases) {
    const PatternShape shape = AnalysePattern(c.pattern);
    EXPECT_EQ(shape.mayBacktrackHeavily, c.heavy) << c.pattern;
    EXPECT_EQ(shape.literalPrefix, c.prefix) << c.pattern;
  }
}

TEST(Pattern, PatternsThatCannotBeWrappedStillWork) {
  // Sources with (*UTF), (?x) or an unclosed \Q still compile and match as written.
  EXPECT_EQ(Wholes(Pattern("(*UTF)b"), "abc"), Texts{"b"});
  EXPECT_EQ(Wholes(Pattern("(?x) b c # then a comment"), "abc"), Texts{"bc"});
  EXPECT_EQ(Wholes(Pattern("a\\Q(b"), "xa(b"), Texts{"a(b"});
  // An unbalanced ")" stays invalid, even though enclosing the source in a group would balance it.
  EXPECT_FALSE(Pattern("a)(?:b").IsValid());
}

TEST(Pattern, DeepRecursionEndsAsNoMatch) {
  // 300,000 open parentheses drive the recursive (?1) very deep, and the search ends as no match.
  const std::string text(300000, '(');
  EXPECT_FALSE(Pattern("(\\((?1)*\\)?)").FindFirst(text));
}

TEST(Pattern, IsSharedBetweenThreads) {
  const Pattern pattern("<li>(\\d+)</li>");
  std::string page;
  for (int i = 0; i < 200; ++i) {
    page += "<li>" + std::to_string(i) + "</li>";
  }
  std::vector<std::size_t> counts(4);
  // Four threads each run FindAll 20 times on the same const Pattern. Each writes only its own
  // count, so 200 × 20 = 4000 is expected per thread.
  std::vector<std::thread> threads;
  for (std::size_t& count : counts) {
    threads.emplace_back([&pattern, &page, &count] {
      for (int round = 0; round < 20; ++round) {
        count += pattern.FindAll(page).size();
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (const std::size_t count : counts) {
    EXPECT_EQ(count, 200u * 20u);
  }
}

TEST(PatternCache, CompilesEachTextOnce) {
  PatternCache cache;
  // The same text given as a literal and as a std::string yields the same shared object.
  const auto first = cache.Get("<b>(.*?)</b>");
  const auto again = cache.Get(std::string("<b>(.*?)</b>"));
  EXPECT_EQ(first.get(), again.get());
  EXPECT_NE(cache.Get("<i>(.*?)</i>").get(), first.get());
  // A source that does not compile still yields a Pattern object, one that reports itself invalid.
  EXPECT_FALSE(cache.Get("(").get()->IsValid());
}

}  // namespace
}  // namespace qorvane::harvest
