// The rules of the shell's small windows without the windows: hints, the tip strip's place
// and colour, the notification's gradient and slide.

#include <gtest/gtest.h>

#include "app/HintList.h"
#include "app/NotificationMotion.h"
#include "app/TipStripPlacement.h"
#include "base/Cp936.h"
#include "support/TempDir.h"

namespace qorvane::app {
namespace {

// OpenAfter opens the tip after the stored index, wrapping past the last one. "1" opens 2, and "2"
// wraps to 0. Any stored text that is no valid index opens 0: "7" with only three tips, a negative
// number, letters, an empty string, or a number too large for an int. "7" does not wrap to 2 as a
// modulo would.
TEST(HintList, OpensAfterTheStoredIndexAndWrapsToTheFirst) {
  const struct {
    const char* stored;
    int opened;
  } cases[] = {{"0", 1},   {"1", 2},  {"2", 0},
               {"7", 0},   {"-1", 0}, {"-9", 0},
               {"abc", 0}, {"", 0},   {"99999999999999999999", 0}};
  for (const auto& c : cases) {
    HintList hints({"one", "two", "three"});
    hints.OpenAfter(c.stored);
    EXPECT_EQ(hints.Index(), c.opened) << c.stored;
  }
  HintList hints({"one", "two", "three"});
  hints.OpenAfter("0");
  // From index 1, Next goes to "three" and then wraps to "one".
  hints.Next();
  EXPECT_EQ(hints.Current(), "three");
  hints.Next();
  EXPECT_EQ(hints.Current(), "one");
}

// An empty file and a missing file behave alike: no tips, Current "" and Index 0. Next on an empty
// list leaves that state unchanged.
TEST(HintList, AnEmptyOrMissingFileHasNoTipAndNextChangesNothing) {
  test::TempDir dir;
  dir.Write("hint.txt", "");
  for (const std::string& file : {dir.File("hint.txt"), dir.File("absent.txt")}) {
    HintList hints = HintList::Load(file);
    hints.OpenAfter("4");
    hints.Next();
    EXPECT_TRUE(hints.Empty());
    EXPECT_EQ(hints.Current(), "");
    EXPECT_EQ(hints.Index(), 0);
  }
}

TEST(HintList, ReadsOneTipPerLineInUtf8OrCp936) {
  test::TempDir dir;
  // CRLF and LF both end a line. The empty middle line stays a tip of its own, so "1" opens index
  // 2, "第三条". The final line break adds no tip, so Next wraps to "第一条".
  dir.Write("utf8.txt", "第一条\r\n\r\n第三条\n");
  HintList hints = HintList::Load(dir.File("utf8.txt"));
  hints.OpenAfter("1");
  EXPECT_EQ(hints.Current(), "第三条");
  hints.Next();
  EXPECT_EQ(hints.Current(), "第一条") << "no empty tip after the last line break";
  // The same loader also reads a file that is not UTF-8 by decoding it as CP936.
  dir.Write("old.txt", text::Utf8ToCp936("旧的提示"));
  HintList old = HintList::Load(dir.File("old.txt"));
  old.OpenAfter("-1");
  EXPECT_EQ(old.Current(), "旧的提示");
}

TEST(TipStripPlacement, TakesAStoredPlaceOnTheScreenAndFallsBackOtherwise) {
  constexpr int kWidth = 1024;
  constexpr int kHeight = 768;
  // The design place sits 212 + 20 pixels in from the right edge and 10 from the top; for 1024
  // wide that is left 792.
  const TipStripPlace design = DesignTipStripPlace(kWidth);
  EXPECT_EQ(design.left, kWidth - 212 - 20);
  EXPECT_EQ(design.top, 10);
  const struct {
    TipStripStored stored;
    int left;
    int top;
    Rgb colour;
  } cases[] = {
      {{}, design.left, 10, kWhite},
      {{"300", "200", "clRed"}, 300, 200, {255, 0, 0}},
      {{"0", "200", "clRed"}, design.left, 200, {255, 0, 0}},
      {{"1024", "200", "255"}, design.left, 200, {255, 0, 0}},
      {{"-5", "768", "$00FF0000"}, design.left, 10, {0, 0, 255}},
      {{"300", "0", std::nullopt}, 300, 10, kWhite},
      // Any text that is no number or no colour: the design place, white.
      {{"left", "200", "clRed"}, design.left, 10, kWhite},
      {{"300", "top", "clRed"}, design.left, 10, kWhite},
      {{"300", "200", "clNoSuchColour"}, design.left, 10, kWhite},
  };
  for (const auto& c : cases) {
    const TipStripPlace place = PlaceTipStrip(c.stored, kWidth, kHeight);
    EXPECT_EQ(place.left, c.left) << c.stored.left.value_or("-");
    EXPECT_EQ(place.top, c.top) << c.stored.top.value_or("-");
    EXPECT_EQ(place.colour, c.colour) << c.stored.colour.value_or("-");
  }
}

TEST(ColourText, ReadsNamesAndNumbersAndWritesWhatItReads) {
  // Names take the "cl" prefix or a plain name. "$" starts hex and a bare decimal also counts.
  // Bytes read low to high as red, green, blue: "$0080FF" is {255,128,0}, and 16711680 is
  // {0,0,255}.
  EXPECT_EQ(ParseColourText("clYellow"), (Rgb{255, 255, 0}));
  EXPECT_EQ(ParseColourText("white"), kWhite);
  EXPECT_EQ(ParseColourText("$0080FF"), (Rgb{255, 128, 0}));
  EXPECT_EQ(ParseColourText("16711680"), (Rgb{0, 0, 255}));
  // Refused: empty text, a lone "$" or "cl", a value over 24 bits such as "$1000000", a negative
  // number and "#"-style hex.
  for (const char* bad : {"", "$", "$1000000", "-1", "#ffffff", "cl"}) {
    EXPECT_FALSE(ParseColourText(bad).has_value()) << bad;
  }
  for (const Rgb colour : {Rgb{255, 255, 255}, Rgb{1, 2, 3}, Rgb{200, 100, 0}}) {
    EXPECT_EQ(ParseColourText(ColourText(colour)), colour);
  }
  // ColourText writes a name where one matches, as for white, and otherwise "$00" and the bytes
  // blue, green, red. Parsing its output gives back the colour.
  EXPECT_EQ(ColourText({1, 2, 3}), "$00030201");
  EXPECT_EQ(ColourText(kWhite), "clWhite");
}

TEST(NoticeKind, NamesTheKindsByNumber) {
  // Only kinds 0 and 2 get their own captions; every other number, negatives included, gets the
  // information caption.
  EXPECT_STREQ(NoticeCaption(NoticeKindOf(0)), "错误");
  EXPECT_STREQ(NoticeCaption(NoticeKindOf(2)), "警告");
  for (const int other : {1, 3, -1}) {
    EXPECT_STREQ(NoticeCaption(NoticeKindOf(other)), "提示") << other;
  }
}

TEST(NoticeGradient, RunsFromWhiteToTheKindsColourByIntegerSteps) {
  // Each channel runs linearly from 255 to the kind's colour as step goes from 0 to total.
  EXPECT_EQ(NoticeGradientAt(NoticeKind::Error, 0, 250), kWhite);
  EXPECT_EQ(NoticeGradientAt(NoticeKind::Error, 250, 250), (Rgb{240, 128, 128}));
  EXPECT_EQ(NoticeGradientAt(NoticeKind::Warning, 250, 250), (Rgb{224, 240, 128}));
  EXPECT_EQ(NoticeGradientAt(NoticeKind::Information, 250, 250), (Rgb{128, 224, 240}));
  // 255 + 100 * (128 - 255) / 250 = 255 - 50 (12700 / 250 cut towards zero).
  EXPECT_EQ(NoticeGradientAt(NoticeKind::Information, 100, 250), (Rgb{205, 243, 249}));
  // A total of 0 gives white and no division.
  EXPECT_EQ(NoticeGradientAt(NoticeKind::Warning, 3, 0), kWhite);
}

// The rise starts one pixel above the bottom and repeats ticks until done, recording each step's
// size.
TEST(NoticeSlide, RisesInGrowingStepsAndSinksFromWhereItStands) {
  constexpr int kBottom = 600;
  constexpr int kHeight = 100;
  NoticeSlide slide;
  int top = kBottom - 1;
  int ticks = 0;
  std::vector<int> steps;
  for (NoticeSlide::Move move = slide.RiseTick(top, kHeight, kBottom); !move.done;
       move = slide.RiseTick(top, kHeight, kBottom)) {
    steps.push_back(top - move.top);
    top = move.top;
    ++ticks;
  }
  // n = 1, 2, 3, 4 ... gives steps 1, 1, 1, 2, 2, 2, 2, 3 ...
  ASSERT_GE(steps.size(), 8U);
  EXPECT_EQ((std::vector<int>(steps.begin(), steps.begin() + 8)),
            (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 3}));
  // The window's bottom edge ends at or above kBottom, less than one last step short of it.
  EXPECT_LE(top + kHeight, kBottom);
  EXPECT_GT(top + kHeight, kBottom - steps.back()) << "stops within its last step";

  // Clicked early: it sinks from where it is, the steps shrinking first.
  NoticeSlide early;
  early.RiseTick(kBottom - 1, kHeight, kBottom);
  early.RiseTick(kBottom - 2, kHeight, kBottom);
  const NoticeSlide::Move sunk = early.SinkTick(kBottom - 3, kBottom);
  EXPECT_EQ(sunk.top, kBottom - 2);
  EXPECT_TRUE(early.SinkTick(kBottom - 1, kBottom).done);
}

}  // namespace
}  // namespace qorvane::app
