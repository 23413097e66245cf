/*
 * Tests GenerateAddresses, which turns an address holding the (*) wildcard into a run of
 * addresses. It fills the wildcard either with numbers padded to a width, counted from first to
 * last by step, or with each character code from the first letter to the last. Numbers and Letters
 * build inputs on a fixed address, and Made expects no refusal before returning the list. The
 * cases cover padding, wildcard replacement, the order and focus field of refusals, the
 * 100000-address cap checked without generating, and runs at the ends of the 64-bit range.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engines/authoring/BatchGenerator.h"

namespace qorvane::engines {
namespace {

// Width defaults to two digits and step to 1.
GeneratorInput Numbers(std::int64_t first, std::int64_t last, int width = 2, int step = 1) {
  GeneratorInput input;
  input.address = "list_(*).html";
  input.firstNumber = first;
  input.lastNumber = last;
  input.width = width;
  input.step = step;
  return input;
}

GeneratorInput Letters(std::string first, std::string last) {
  GeneratorInput input;
  input.address = "list_(*).html";
  input.mode = GeneratorMode::Letters;
  input.firstLetter = std::move(first);
  input.lastLetter = std::move(last);
  return input;
}

std::vector<std::string> Made(const GeneratorInput& input) {
  const GeneratorOutcome outcome = GenerateAddresses(input);
  // The message is streamed only when the expectation fails, that is, only when a refusal exists.
  EXPECT_FALSE(outcome.refusal) << outcome.refusal->message;
  return outcome.addresses;
}

TEST(BatchGenerator, NumbersArePaddedToTheWidthAndSteppedUpToTheLast) {
  // Stepping stops at or below the last number, so 0..99 by 50 gives 00 and 50 only. Numbers wider
  // than the width are not cut, as with 100 and 10. Zeros go before a minus sign, so -1 padded to
  // width 3 becomes 0-1.
  const struct {
    GeneratorInput input;
    std::vector<std::string> addresses;
  } cases[] = {
      {Numbers(1, 3), {"list_01.html", "list_02.html", "list_03.html"}},
      {Numbers(0, 100, 2, 50), {"list_00.html", "list_50.html", "list_100.html"}},
      {Numbers(0, 99, 2, 50), {"list_00.html", "list_50.html"}},
      {Numbers(5, 5), {"list_05.html"}},
      {Numbers(8, 12, 1),
       {"list_8.html", "list_9.html", "list_10.html", "list_11.html", "list_12.html"}},
      {Numbers(-1, 0, 3), {"list_0-1.html", "list_000.html"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Made(c.input), c.addresses)
        << c.input.firstNumber << ".." << c.input.lastNumber << " step " << c.input.step;
  }
}

TEST(BatchGenerator, EveryWildcardGetsTheSameValueInTheUntrimmedAddress) {
  GeneratorInput input = Numbers(7, 8);
  // Each (*) gets the same value, other wildcards such as (PAGENUM) and the <...> expression stay
  // untouched, and the surrounding spaces are kept.
  input.address = " p(*)/list_(*).htm?pg=(PAGENUM)&n=<(PAGENUM)*60-1> ";
  EXPECT_EQ(Made(input),
            (std::vector<std::string>{" p07/list_07.htm?pg=(PAGENUM)&n=<(PAGENUM)*60-1> ",
                                      " p08/list_08.htm?pg=(PAGENUM)&n=<(PAGENUM)*60-1> "}));
  input = Letters("a", "b");
  input.address = "(*)(*)";
  EXPECT_EQ(Made(input), (std::vector<std::string>{"aa", "bb"}));
}

TEST(BatchGenerator, LettersRunThroughTheCharacterCodesBothIncluded) {
  EXPECT_EQ(Made(Letters("x", "z")),
            (std::vector<std::string>{"list_x.html", "list_y.html", "list_z.html"}));
  // Letters are trimmed and then run over character codes, so Z to b also includes the six symbols
  // between the two alphabets.
  EXPECT_EQ(Made(Letters(" Z ", "b")).size(), 9U);  // Z [ \ ] ^ _ ` a b
  EXPECT_EQ(Made(Letters("q", "q")), std::vector<std::string>{"list_q.html"});
}

TEST(BatchGenerator, RefusesInTheCheckingOrderWithTheBoxToFocus) {
  const auto withAddress = [](GeneratorInput input, std::string address) {
    input.address = std::move(address);
    return input;
  };
  // Checks run in a fixed order, and only the first failure is reported: the first case fails
  // every number check, yet only the blank address is reported. A reversed range is reported
  // before a zero width. A blank letter, even if only the last is blank, focuses FirstLetter,
  // while a non-ASCII last letter focuses LastLetter.
  const struct {
    GeneratorInput input;
    const char* message;
    GeneratorField field;
  } cases[] = {
      {withAddress(Numbers(3, 1, 0, 0), " \t"), "网址不能为空，请重新输入",
       GeneratorField::Address},
      {withAddress(Numbers(3, 1), "list_(x).html"), "网址中必须包含通配符",
       GeneratorField::Address},
      {Numbers(3, 1, 0, 0), "数字起始值必须小于结束值", GeneratorField::FirstNumber},
      {Numbers(1, 3, 0, 0), "通配符长度必须大于0", GeneratorField::Width},
      {Numbers(1, 3, 2, -1), "步进值必须大于0", GeneratorField::Step},
      {Letters(" ", "z"), "字母起始值或结束值不能为空", GeneratorField::FirstLetter},
      {Letters("a", ""), "字母起始值或结束值不能为空", GeneratorField::FirstLetter},
      {Letters("z", "a"), "字母起始值必须小于结束值", GeneratorField::FirstLetter},
      {Letters("甲", "a"), "字母起始值和结束值只能是英文字母、数字或符号",
       GeneratorField::FirstLetter},
      {Letters("a", "乙"), "字母起始值和结束值只能是英文字母、数字或符号",
       GeneratorField::LastLetter},
  };
  for (const auto& c : cases) {
    const GeneratorOutcome outcome = GenerateAddresses(c.input);
    ASSERT_TRUE(outcome.refusal) << c.message;
    EXPECT_EQ(outcome.refusal->message, c.message);
    EXPECT_EQ(outcome.refusal->field, c.field) << c.message;
    // A refusal never comes with a partial list.
    EXPECT_TRUE(outcome.addresses.empty()) << c.message;
  }
}

TEST(BatchGenerator, AHugeRunIsRefusedAtOnceAndTheLimitItselfIsMade) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const char* tooMany = "一次最多生成100000个网址，请缩小数字范围或加大步进值";
  const auto started = std::chrono::steady_clock::now();
  // Each run's size is worked out before anything is generated. The one-second bound shows that
  // none of these is built first, including the full 64-bit range and 1..100001, which is exactly
  // one over the cap.
  for (const GeneratorInput& input : {Numbers(0, 2'000'000'000), Numbers(kMin, kMax),
                                      Numbers(kMin, kMax, 2, 10000), Numbers(1, 100'001)}) {
    const GeneratorOutcome outcome = GenerateAddresses(input);
    ASSERT_TRUE(outcome.refusal) << input.firstNumber << ".." << input.lastNumber;
    EXPECT_EQ(outcome.refusal->message, tooMany);
    EXPECT_EQ(outcome.refusal->field, GeneratorField::FirstNumber);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));

  // Exactly 100000 addresses are still allowed.
  const std::vector<std::string> made = Made(Numbers(1, 100'000, 6));
  ASSERT_EQ(made.size(), 100'000U);
  EXPECT_EQ(made.back(), "list_100000.html");
}

TEST(BatchGenerator, RunsAtTheEndsOfTheNumberRangeStopAtTheLastWithoutWrapping) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // Adding the step 10000 to kMax-1 would overflow, so the run ends after one address instead of
  // wrapping round to negative numbers.
  EXPECT_EQ(Made(Numbers(kMax - 1, kMax, 1, 10000)),
            std::vector<std::string>{"list_9223372036854775806.html"});
  EXPECT_EQ(
      Made(Numbers(kMax - 2, kMax, 1, 2)),
      (std::vector<std::string>{"list_9223372036854775805.html", "list_9223372036854775807.html"}));
  // Stepping up from kMin by 1 gives both ends in full, the minus sign included.
  EXPECT_EQ(Made(Numbers(kMin, kMin + 1, 1)),
            (std::vector<std::string>{"list_-9223372036854775808.html",
                                      "list_-9223372036854775807.html"}));
}

}  // namespace
}  // namespace qorvane::engines
