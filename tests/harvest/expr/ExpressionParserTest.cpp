/*
 * Specifies the expression language of EvalExpression, which parses and runs one text and returns
 * its result as text, raising ExpressionError on bad input. ExpressionParser splits the same work
 * into SetExpression, Compile and Evaluate and keeps variables between evaluations. The tables fix
 * precedence, the mixing of numbers and texts, literals, comments, conditional forms, variables,
 * built-ins, the clock behind now and tick, size limits, and behaviour on arbitrary bytes and on
 * many threads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "harvest/expr/EvalExpression.h"
#include "harvest/expr/ExpressionError.h"
#include "harvest/expr/ExpressionParser.h"

namespace qorvane::harvest {
namespace {

using ::testing::HasSubstr;

struct Case {
  std::string expression;
  std::string result;
};

// A raised error becomes a reported failure with its message, so the remaining cases still run.
void ExpectResults(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    try {
      EXPECT_EQ(EvalExpression(c.expression), c.result) << c.expression;
    } catch (const ExpressionError& error) {
      ADD_FAILURE() << c.expression << " raised: " << error.what();
    }
  }
}

// Here result holds a piece of text that the error message must contain.
void ExpectErrors(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    try {
      const std::string result = EvalExpression(c.expression);
      ADD_FAILURE() << c.expression << " gave \"" << result << "\" instead of an error";
    } catch (const ExpressionError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.result)) << c.expression;
    }
  }
}

// Local time and the monotonic counter are given outright, so the results do not depend on
// the time zone the tests run in.
class FixedClock : public Clock {
 public:
  std::chrono::system_clock::time_point Now() const override { return {}; }
  std::chrono::local_time<std::chrono::milliseconds> LocalNow() const override {
    using namespace std::chrono;
    return local_days{year{2024} / 3 / 5} + hours(13) + minutes(7) + seconds(9) + milliseconds(400);
  }
  // The counter stands at 2^32 + 4,000,000,000 ms, so its low 32 bits read 4000000000.
  std::chrono::steady_clock::time_point SteadyNow() const override {
    // Past 2^32 ms: tick keeps the low 32 bits.
    return std::chrono::steady_clock::time_point(
        std::chrono::milliseconds(4'294'967'296LL + 4'000'000'000LL));
  }
};

TEST(EvalExpression, GivesTheDocumentedResults) {
  ExpectResults({
      {"2*20-20", "20"},
      {"(3-1)*10", "20"},
      {"7\\2", "3"},
      {"7/2", "3.5"},
      {"7%3", "1"},
      {"1+2;5", "3"},
      {"if(2>1,'a','b')", "a"},
      {"2>1?10:20", "10"},
      {"0?10,20", "20"},
      {"case(0:'x', 1:'y', 'z')", "y"},
      {"case(0:'x', 'z')", "z"},
      {"'it''s'", "it's"},
      {"int(7.9)", "7"},
      {"frac(2.25)", "0.25"},
      {"x", ""},
      {"x+1", "1"},
      {"1 and 0", "0"},
      {"2 AND 3", "1"},
      {"not 0", "1"},
      {"'ab'||3", "ab3"},
  });
}

TEST(EvalExpression, AppliesPrecedenceAndGroupsEqualOperatorsFromTheLeft) {
  // Equal operators group from the left, so 10-4-3 is (10-4)-3=3 and 17\5\2 is 3\2=1; and and or
  // share a level, so 1 or 0 and 0 reads (1 or 0) and 0=0; word operators such as mul and sub
  // follow the same rules, and end stops reading.
  ExpectResults({
      {"2+3*4", "14"},
      {"10-4-3", "3"},
      {"2*3-4*5+1", "-13"},
      {"100/10/5", "2"},
      {"17\\5\\2", "1"},
      {"-2*3", "-6"},
      {"2*-3", "-6"},
      {"- -4", "4"},
      {"-(1+2)*2", "-6"},
      {"(1-2)-(3-4)", "0"},
      {"1+2=3", "1"},
      {"1+2>2 and 3<2", "0"},
      {"not 1 = 0", "1"},
      {"1 or 0 and 0", "0"},
      {"5 mul 3 sub 1", "14"},
      {"7 fdiv 2", "3.5"},
      {"7 div 2 + 7 mod 2", "4"},
      {"'a' strcat 'b' add 'c'", "abc"},
      {"1 + 2 end 9", "3"},
      {"minus 5 + plus 2", "-3"},
  });
}

TEST(EvalExpression, ComparesNumbersAndTexts) {
  // Two texts compare as text, so '10'<'9' holds, while a text against a number compares as
  // numbers; an unset name equals both '' and 0.
  ExpectResults({
      {"3>2", "1"},          {"3<2", "0"},          {"2>=2", "1"},       {"2<=1", "0"},
      {"2=2", "1"},          {"2==2.0", "1"},       {"2<>2", "0"},       {"2!=3", "1"},
      {"'b'>'a'", "1"},      {"'10'<'9'", "1"},     {"'10'<9", "0"},     {"x=''", "1"},
      {"x=0", "1"},          {"3 大于 2", "1"},     {"3 小于 2", "0"},   {"3 等于 3", "1"},
      {"3 大于等于 4", "0"}, {"3 小于等于 3", "1"}, {"3 不等于 3", "0"},
  });
}

TEST(EvalExpression, FollowsTheVariantRulesOfArithmetic) {
  ExpectResults({
      {"'2'+3", "5"},
      {"'2'+'3'", "23"},
      {"' 2.5 '*2", "5"},
      {"x+'a'", "a"},
      {"x*5", "0"},
      {"0.1+0.2", "0.3"},
      {"1/3", "0.333333333333333"},
      {"2/4*4", "2"},
      {"-7\\2", "-3"},
      {"-7%3", "-1"},
      {"7.6\\2", "4"},
      {"9223372036854775807+1", "9.22337203685478e+18"},
      {"int(-7.9)", "-7"},
      {"frac(-2.25)", "-0.25"},
      {"int('3.5')", "3"},
      {"+(-3)", "3"},
      {"+3", "3"},
  });
}

TEST(EvalExpression, ReadsNumberAndTextLiterals) {
  // $ starts a hexadecimal number, so $10 is 16; a number too large or malformed like 1.2.3 reads
  // 0; #n gives the character with code n and adjoining literals join, so #65#66 is AB; an
  // unterminated quote runs to the end.
  ExpectResults({
      {"$10", "16"},
      {"1234567890", "1234567890"},
      {"12345678901234567890", "0"},
      {"1.5e3", "1500"},
      {"2e-1", "0.2"},
      {".5", "0.5"},
      {"1.2.3", "0"},
      {"1#2", ""},
      {"$", ""},
      {"#65#66", "AB"},
      {"#$41'b'#$43", "AbC"},
      {"'a'\"b\"", "ab"},
      {"\"say \"\"hi\"\"\"", "say \"hi\""},
      {"#202#214'!'", "手!"},
      {"'unterminated", "unterminated"},
      {"'手机'||1", "手机1"},
  });
}

TEST(EvalExpression, SkipsBlanksCommentsAndStrayCharacters) {
  ExpectResults({
      {" \t1 +\r\n 2 ", "3"},
      {"1 /* two */ + 2", "3"},
      {"1 + 2 // + 100\n + 3", "6"},
      {"{ braces } 4", "4"},
      {"1 & + @ 2", "3"},
      {"1 /* open comment", "1"},
      {"", ""},
      {";1", ""},
  });
}

TEST(EvalExpression, EvaluatesConditionsCaseAndIf) {
  // A false ? without an else gives empty, 0.6 counts as true, switch is another name for case,
  // and only the chosen branch of if or case is evaluated, so an untaken 1/0 raises nothing.
  ExpectResults({
      {"0?1", ""},
      {"1?2", "2"},
      {"0.6?'round':'down'", "round"},
      {"1?2:0?3:4", "3"},
      {"1 ? 2 : 3, 4", "4"},
      {"switch(0:'a', 0:'b')", ""},
      {"switch('p', 0:'a', 'q')", "q"},
      {"case(1:'first', 1:'second')", "first"},
      {"if(0,'a')", ""},
      {"ifthen(1,'a')", "a"},
      {"IF(0,1,2)", "2"},
      {"if(1)", ""},
      {"if(1, 'yes', 1/0)", "yes"},
      {"case(1:2, 1/0)", "2"},
      {"1:5", "5"},
      {"0:5", ""},
  });
}

TEST(EvalExpression, AssignsAndReadsVariablesWithinOneExpression) {
  // Names ignore case; [expr] reads the variable named by the expression's text, so [2] reads what
  // (1+1) := stored and ['p'||'i'] reads pi, above 3; t[i] gives the i-th whole character from 1,
  // and an index outside the text gives empty; a::b is one name.
  ExpectResults({
      {"x := 4, x * x", "16"},
      {"Count := 2, count + COUNT", "4"},
      {"a assign 3, a", "3"},
      {"(1+1) := 'two', [2]", "two"},
      {"pi := 3, pi", "3"},
      {"t := 'abc', t[2]", "b"},
      {"t := '手机号', t[2]||t[9]", "机"},
      {"n := 12345, n[3]", "3"},
      {"t := 'abc', t[0]", ""},
      {"t := 'abc', t[]", ""},
      {"['p'||'i'] > 3", "1"},
      {"a::b := 7, A::B", "7"},
      {"isnull q", "1"},
      {"isnull 0", "0"},
  });
}

TEST(EvalExpression, CallsTheBuiltInFunctions) {
  // str with a second argument and calls with no argument give empty, an unknown function gives
  // empty and its 1/0 raises nothing, and xor and or give only 0 or 1.
  ExpectResults({
      {"str(12)||'x'", "12x"},
      {"str(x, 'default')", ""},
      {"str()", ""},
      {"pi", "3.14159265358979"},
      {"PI()", "3.14159265358979"},
      {"int()", ""},
      {"unknown(1/0)", ""},
      {"3 xor 5", "1"},
      {"3 xor 3", "0"},
      {"0 xor 2", "1"},
      {"0 or 0", "0"},
      {"0 or 0 or 4", "1"},
  });
}

TEST(EvalExpression, TakesNowAndTickFromTheClock) {
  const FixedClock clock;
  // now counts in days: +1 adds a day, -0.5 takes twelve hours off 13:07:09 to give 01:07:09,
  // now-now is 0 and int(now) drops the time of day.
  EXPECT_EQ(EvalExpression("now", clock), "2024-03-05 13:07:09");
  EXPECT_EQ(EvalExpression("now()+1", clock), "2024-03-06 13:07:09");
  EXPECT_EQ(EvalExpression("now-0.5", clock), "2024-03-05 01:07:09");
  EXPECT_EQ(EvalExpression("now-now", clock), "0");
  EXPECT_EQ(EvalExpression("int(now)", clock), "45356");
  EXPECT_EQ(EvalExpression("tick", clock), "4000000000");
  EXPECT_EQ(EvalExpression("tick \\ 1000", clock), "4000000");
}

TEST(EvalExpression, ReadsTheSystemClocksByDefault) {
  // Without a clock, now is still formatted as date and time and tick as digits only.
  EXPECT_THAT(EvalExpression("now"),
              ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
  EXPECT_THAT(EvalExpression("tick"), ::testing::MatchesRegex("[0-9]+"));
}

TEST(EvalExpression, RaisesErrorsForInvalidOperations) {
  // A divisor that truncates to 0 fails like zero, so 1%0.4 raises; an unset divisor counts as 0;
  // an empty name cannot be assigned, and x := y := 1 fails the same way.
  ExpectErrors({
      {"1/0", "Division by zero"},
      {"1\\0", "Division by zero"},
      {"1%0.4", "Division by zero"},
      {"1/x", "Division by zero"},
      {"'a'*2", "\"a\" is not a number"},
      {"-'abc'", "is not a number"},
      {"not 'abc'", "is not a number"},
      {"'1'+x-''", "\"\" is not a number"},
      {"'' := 1", "Key cannot be an empty string"},
      {"x := y := 1", "Key cannot be an empty string"},
      {"1e300*1e300", "Floating point overflow"},
      {"1e300 \\ 1", "too large for a whole number"},
      {"now+1e9", "Date-time value out of range"},
  });
}

TEST(EvalExpression, RaisesSyntaxErrors) {
  // Two operands without an operator between them fail, as does a number followed by letters; an
  // empty slot between commas needs an operand, and :: needs a name on both sides.
  ExpectErrors({
      {"1+", "operand expected"},
      {"*2", "operand expected"},
      {"1 2", "operator expected"},
      {"(1)(2)", "operator expected"},
      {"2abc", "operator expected"},
      {"1)", "closing bracket without opening bracket"},
      {"(1]", "brackets do not match"},
      {"if(1,,2)", "operand expected"},
      {"if(1,2,)", "operand expected"},
      {"-", "operand expected"},
      {"a::", "name expected after"},
      {"1::2", "name expected before"},
  });
}

TEST(EvalExpression, ClosesBracketsLeftOpenAtTheEnd) {
  // Brackets still open at the end are closed, so 2*(3+(4 reads 2*(3+4)=14 and a lone ( gives
  // empty.
  ExpectResults({
      {"(1+2", "3"},
      {"2*(3+(4", "14"},
      {"if(1,'a'", "a"},
      {"(", ""},
  });
}

std::string Repeat(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += piece;
  }
  return out;
}

TEST(EvalExpression, RejectsExpressionsBeyondItsLimits) {
  // Each limit trips one step past its edge, and the second list stays just inside: 4095 blanks
  // plus 1 is 4096 bytes and 1 followed by 199 times +1 is 200 operands; doubling 1000 bytes seven
  // times to 128000 overruns the text limit.
  ExpectErrors({
      {std::string(4097, ' ') + "1", "longer than 4096 bytes"},
      {Repeat("(", 101) + "1", "more than 100 pending operators"},
      {"if(" + Repeat("1,", 100) + "1)", "more than 100 pending operands"},
      {"1" + Repeat("+1", 200), "more than 200 operands"},
      {"1" + Repeat("-1+1", 60), "nested too deeply"},
      {"t:='" + std::string(1000, 'x') + "'" + Repeat(", t:=t||t", 7), "Text result too long"},
  });
  ExpectResults({
      {std::string(4095, ' ') + "1", "1"},
      {Repeat("(", 98) + "1", "1"},
      {"1" + Repeat("+1", 199), "200"},
  });
}

// Only ExpressionError may leave EvalExpression here; any other exception or a crash fails the
// test.
TEST(EvalExpression, NeverFailsOnArbitraryBytes) {
  std::string allBytes;
  for (int i = 1; i < 256; ++i) {
    allBytes += static_cast<char>(i);
  }
  for (const std::string& text :
       {allBytes, std::string("\0\xFF\xFE'", 4), std::string("#$ff#999999999999999999")}) {
    try {
      EvalExpression(text);
    } catch (const ExpressionError&) {
    }
  }
}

// Eight threads each set their own v, and each result must match its own value, so t=5 gives
// 5*10+1=51, showing that evaluations share no variables.
TEST(EvalExpression, EvaluatesOnManyThreadsAtOnce) {
  std::vector<std::thread> threads;
  std::vector<std::string> results(8);
  for (std::size_t t = 0; t < results.size(); ++t) {
    threads.emplace_back([t, &results] {
      const std::string n = std::to_string(t);
      for (int i = 0; i < 200; ++i) {
        results[t] = EvalExpression("v := " + n + ", v*10 + case(v > 3 : 1, 0)");
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  for (std::size_t t = 0; t < results.size(); ++t) {
    EXPECT_EQ(results[t], std::to_string(t * 10 + (t > 3 ? 1 : 0)));
  }
}

// n starts unset, so n+1 gives 1 and then 2; the stored variable is found under N as well, and
// SetVariable seeds n with 40 to give 41.
TEST(ExpressionParser, CompilesOnceAndKeepsVariablesBetweenEvaluations) {
  ExpressionParser parser;
  parser.SetExpression("n := n + 1");
  EXPECT_EQ(parser.Compile(), 6);  // the root, two names, a number and two operators
  EXPECT_EQ(ExprValueText(parser.Evaluate()), "1");
  EXPECT_EQ(ExprValueText(parser.Evaluate()), "2");
  EXPECT_EQ(ExprValueText(parser.GetVariable("N")), "2");
  parser.SetVariable("n", std::int64_t{40});
  EXPECT_EQ(ExprValueText(parser.Evaluate()), "41");
}

TEST(ExpressionParser, GivesTheEmptyValueForAnEmptyTree) {
  ExpressionParser parser;
  parser.SetExpression("  // nothing");
  // A text holding only a comment compiles to the root node alone.
  EXPECT_EQ(parser.Compile(), 1);
  EXPECT_TRUE(IsEmptyValue(parser.Evaluate()));
}

TEST(ExpressionParser, ReportsMissingAndEmptyVariableNames) {
  ExpressionParser parser;
  try {
    parser.GetVariable("missing");
    ADD_FAILURE() << "no error";
  } catch (const EHashFindError& error) {
    // Names are upper-cased, so the message reports MISSING.
    EXPECT_STREQ(error.what(), "Key \"MISSING\" not found");
  }
  EXPECT_THROW(parser.SetVariable("", std::int64_t{1}), EHashInvalidKeyError);
}

TEST(ExpressionParser, DropsTheTreeWhenTheExpressionChanges) {
  ExpressionParser parser;
  parser.SetExpression("1+1");
  parser.Compile();
  parser.SetExpression("2*3");
  // No Compile follows the new expression, yet Evaluate gives 2*3, so the tree for 1+1 is not
  // reused.
  EXPECT_EQ(ExprValueText(parser.Evaluate()), "6");
}

}  // namespace
}  // namespace qorvane::harvest
