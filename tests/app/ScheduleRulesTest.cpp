/*
 * Checks the schedule rules that pure functions and small state machines compute: week-day choices
 * stored as comma text, engine id lists stored as comma text, the daily start and end of a search,
 * and the twenty-second countdown before a power action. SearchSchedule is driven by RunDays,
 * which calls Tick once for every simulated second, so a test sees exactly which seconds fired.
 * The console countdown writes to temporary files in place of the terminal and asks a recording
 * power-actions object instead of the system. Its wait callback returns true to cancel.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/ConsoleCountdown.h"
#include "app/Countdown.h"
#include "app/ScheduleEngineIds.h"
#include "app/SearchSchedule.h"
#include "app/WeekDays.h"
#include "support/RecordingPowerActions.h"
#include "support/TempDir.h"

namespace qorvane::app {
namespace {

using namespace std::chrono;

// Each case is checked in both directions, writing the text and reading it back. The empty choice
// gives the empty string, and the empty string reads back as no day chosen.
TEST(WeekDays, TheTextHasALeadingCommaAndOneAfterEachChosenDay) {
  struct Case {
    WeekDayChoice days;
    const char* text;
  };
  const Case cases[] = {
      {{true, true, true, true, true, true, true}, ",1,2,3,4,5,6,7,"},
      {{true, false, false, false, true, false, false}, ",1,5,"},
      {{false, false, false, false, false, false, true}, ",7,"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WeekDaysText(c.days), c.text);
    EXPECT_EQ(WeekDaysOf(c.text), c.days) << c.text;
  }
}

// The test looks for "n,". So ",1,5" without a trailing comma leaves 5 unchosen, and day 0 is
// never chosen even in a full list.
TEST(WeekDays, ADayIsChosenWhenItsNumberIsFollowedByAComma) {
  // The stored default has no leading comma; the "n," test reads it all the same.
  EXPECT_TRUE(IsWeekDayChosen("1,2,3,4,5,6,7,", 1));
  EXPECT_TRUE(IsWeekDayChosen("1,2,3,4,5,6,7,", 7));
  EXPECT_FALSE(IsWeekDayChosen(",1,5", 5));
  EXPECT_FALSE(IsWeekDayChosen("", 3));
  EXPECT_FALSE(IsWeekDayChosen(",1,2,3,4,5,6,7,", 0));
}

// Only the first matching entry leaves the list. An absent id leaves the list as it was. Empty
// entries are dropped whatever the id.
TEST(ScheduleEngineIds, DeletingAnEngineKeepsACommaListWithoutEmptyEntries) {
  struct Case {
    const char* list;
    int id;
    const char* left;
  };
  const Case cases[] = {
      {"1,2,3", 1, "2,3"},   {"1,2,3", 2, "1,3"}, {"1,2,3", 3, "1,2"}, {"7", 7, ""},
      {"1,2,3", 9, "1,2,3"}, {"4,4,5", 4, "4,5"},  // an engine added twice leaves once at a time
      {",1,,2,", 2, "1"},                          // a hand-edited value comes back clean
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RemoveEngineId(c.list, c.id), c.left) << c.list << " - " << c.id;
  }
}

// Appending checks for no duplicates: "2" already in the list is added again. An empty side adds
// no stray comma.
TEST(ScheduleEngineIds, AddingAppendsThePickersIdsAfterAComma) {
  EXPECT_EQ(AppendEngineIds("", "3,4"), "3,4");
  EXPECT_EQ(AppendEngineIds("1,2", "3"), "1,2,3");
  EXPECT_EQ(AppendEngineIds("1,2", "2"), "1,2,2");
  EXPECT_EQ(AppendEngineIds("1", ""), "1");
}

// 2026-12-14 is a Monday.
constexpr local_days kMonday{2026y / December / 14};

// The start time is held as seconds since midnight, so 8:30 becomes 8*3600 + 30*60 = 30600.
store::AppSettings ScheduleAt(int hour, int minute, const char* days) {
  store::AppSettings settings;
  settings.taskStartTime = store::TimeOfDay{hour * 3600 + minute * 60};
  settings.taskDays = days;
  return settings;
}

// Ticks the schedule once a second from the start for the given days; the times it fired.
std::vector<LocalTime> RunDays(SearchSchedule& schedule, const store::AppSettings& settings,
                               local_days start, int dayCount, bool searching = false) {
  // One Tick per second over dayCount whole days, so three days make 259200 calls. searching is
  // passed unchanged to every call.
  std::vector<LocalTime> fired;
  for (LocalTime now = start; now < start + days(dayCount); now += seconds(1)) {
    if (schedule.Tick(now, searching, settings)) {
      fired.push_back(now);
    }
  }
  return fired;
}

// Every day is chosen, yet only the first day's 8:30 fires. Fired stays set after that, and only
// Rearm lets the fourth day's 8:30 through.
TEST(SearchSchedule, FiresOnceAtTheMinuteAndNotAgainUntilRearmed) {
  const store::AppSettings settings = ScheduleAt(8, 30, ",1,2,3,4,5,6,7,");
  SearchSchedule schedule;
  EXPECT_EQ(RunDays(schedule, settings, kMonday, 3),
            std::vector<LocalTime>{kMonday + hours(8) + minutes(30)});
  EXPECT_TRUE(schedule.Fired());
  // Confirming the settings (or a new run) arms it for the next selected day.
  schedule.Rearm();
  EXPECT_EQ(RunDays(schedule, settings, kMonday + days(3), 1),
            std::vector<LocalTime>{kMonday + days(3) + hours(8) + minutes(30)});
}

// From Monday, Friday is four days on and fires. Sunday falls inside the seven days but does not
// fire, because the schedule is not rearmed. An empty day list never fires.
TEST(SearchSchedule, WaitsForAChosenWeekDay) {
  // Friday and Sunday only: Monday to Thursday pass without a start.
  const store::AppSettings settings = ScheduleAt(23, 59, ",5,7,");
  SearchSchedule schedule;
  EXPECT_EQ(RunDays(schedule, settings, kMonday, 7),
            std::vector<LocalTime>{kMonday + days(4) + hours(23) + minutes(59)});
  SearchSchedule never;
  EXPECT_TRUE(RunDays(never, ScheduleAt(8, 30, ""), kMonday, 7).empty());
}

// The whole Monday passes while searching, so nothing fires and Fired stays false. At second 11
// the minute has not ended, so the first tick with searching false fires.
TEST(SearchSchedule, AMinuteReachedWhileSearchingIsSkipped) {
  const store::AppSettings settings = ScheduleAt(0, 0, ",1,");
  SearchSchedule schedule;
  EXPECT_TRUE(RunDays(schedule, settings, kMonday, 1, true).empty());
  EXPECT_FALSE(schedule.Fired());
  // A search that ends within the minute leaves the rest of it to the schedule.
  EXPECT_FALSE(schedule.Tick(kMonday + seconds(10), true, settings));
  EXPECT_TRUE(schedule.Tick(kMonday + seconds(11), false, settings));
}

// The search starts at 8:30:05. The end is the first occurrence of the end minute strictly after
// the start minute. 11:00 and 8:31 fall on the same day. An end of 8:30, the start minute itself,
// or of 5:00, earlier in the day, moves to the next day. With taskAutoEnd off there is no end.
TEST(SearchSchedule, TheEndTimeIsTheNextOneAfterTheStartMinute) {
  store::AppSettings settings = ScheduleAt(8, 30, ",1,");
  const LocalTime started = kMonday + hours(8) + minutes(30) + seconds(5);
  EXPECT_EQ(ScheduledSearchEnd(started, settings), std::nullopt);
  settings.taskAutoEnd = true;
  struct Case {
    int endMinuteOfDay;
    LocalTime end;
  };
  const Case cases[] = {
      {11 * 60, kMonday + hours(11)},
      {8 * 60 + 31, kMonday + hours(8) + minutes(31)},
      // The start minute itself or earlier in the day: the next day's.
      {8 * 60 + 30, kMonday + days(1) + hours(8) + minutes(30)},
      {5 * 60, kMonday + days(1) + hours(5)},
  };
  for (const Case& c : cases) {
    settings.taskEndTime = store::TimeOfDay{c.endMinuteOfDay * 60};
    EXPECT_EQ(ScheduledSearchEnd(started, settings), c.end) << c.endMinuteOfDay;
  }
}

// Wednesday and Friday at 8:30. From Monday midnight the next start is Wednesday, two days on. At
// 8:30:59 on Wednesday the current minute still counts. From 8:31 it is Friday. From Friday 9:00
// it is the next Wednesday, nine days on. With no days chosen there is never a next start.
TEST(SearchSchedule, TheNextStartIsTheFirstChosenMinuteFromNowOn) {
  const store::AppSettings settings = ScheduleAt(8, 30, ",3,5,");  // Wednesday, Friday
  struct Case {
    LocalTime now;
    std::optional<LocalTime> next;
  };
  const Case cases[] = {
      {kMonday, kMonday + days(2) + hours(8) + minutes(30)},
      {kMonday + days(2) + hours(8) + minutes(30) + seconds(59),
       kMonday + days(2) + hours(8) + minutes(30)},
      {kMonday + days(2) + hours(8) + minutes(31), kMonday + days(4) + hours(8) + minutes(30)},
      {kMonday + days(4) + hours(9), kMonday + days(9) + hours(8) + minutes(30)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextScheduledStart(c.now, settings), c.next);
  }
  EXPECT_EQ(NextScheduledStart(kMonday, ScheduleAt(8, 30, "")), std::nullopt);
}

// The countdown starts at 20. Each Tick lowers it, and the first nineteen ticks return Show with
// 19 down to 1. The twentieth returns Act, keeps the action index and stops the countdown, so
// further ticks are Idle.
TEST(Countdown, ShowsNineteenDownToOneAndActsOnTheTwentiethTick) {
  Countdown countdown;
  countdown.Start(3, kCountdownSeconds);
  EXPECT_EQ(countdown.Remaining(), 20);
  std::vector<int> shown;
  Countdown::Step step = Countdown::Step::Show;
  int ticks = 0;
  while ((step = countdown.Tick()) == Countdown::Step::Show) {
    ++ticks;
    shown.push_back(countdown.Remaining());
  }
  EXPECT_EQ(step, Countdown::Step::Act);
  EXPECT_EQ(ticks + 1, 20);
  EXPECT_EQ(shown.front(), 19);
  EXPECT_EQ(shown.back(), 1);
  EXPECT_EQ(countdown.ActionIndex(), 3);
  EXPECT_FALSE(countdown.Running());
  EXPECT_EQ(countdown.Tick(), Countdown::Step::Idle);
}

// After the cancel, 30 ticks run, more than the 15 left. An Act at any of them would fail the
// test.
TEST(Countdown, ACancelledCountdownNeverActs) {
  Countdown countdown;
  countdown.Start(0, kCountdownSeconds);
  for (int i = 0; i < 5; ++i) {
    countdown.Tick();
  }
  EXPECT_TRUE(countdown.Running());
  countdown.Cancel();
  EXPECT_FALSE(countdown.Running());
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(countdown.Tick(), Countdown::Step::Idle);
  }
}

// The headless countdown's lines, from a file standing in for the terminal.
class ConsoleCountdownTest : public ::testing::Test {
 protected:
  // Both files are opened with "w+", so each Run starts with empty files. Read gets the text back
  // and closes them. wait is called once a second; returning true cancels.
  CountdownEnd Run(const std::function<bool()>& wait) {
    std::FILE* out = std::fopen(dir_.File("out").c_str(), "w+");
    std::FILE* err = std::fopen(dir_.File("err").c_str(), "w+");
    const CountdownEnd end =
        RunConsoleCountdown(PowerAction::Restart, kCountdownSeconds, power_, wait, out, err);
    out_ = Read(out);
    err_ = Read(err);
    return end;
  }
  // rewind is needed because writing left the position at the end; without it the text would read
  // empty.
  static std::string Read(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c = 0; (c = std::fgetc(file)) != EOF;) {
      text += static_cast<char>(c);
    }
    std::fclose(file);
    return text;
  }

  test::TempDir dir_;
  test::RecordingPowerActions power_;
  std::string out_;
  std::string err_;
};

// The first 20 waits return false, so the countdown acts before a twenty-first wait. The terminal
// shows 19 down to 1 but never 0.
TEST_F(ConsoleCountdownTest, CountsDownAndActsAfterTwentyWaits) {
  int waits = 0;
  EXPECT_EQ(Run([&] { return ++waits > 20; }), CountdownEnd::Acted);
  EXPECT_EQ(waits, 20);
  EXPECT_EQ(power_.asked, std::vector<PowerAction>{PowerAction::Restart});
  EXPECT_EQ(out_.substr(0, out_.find('\n')), "restart in 20 s (Ctrl-C cancels)");
  EXPECT_NE(out_.find("\n19\n"), std::string::npos);
  EXPECT_NE(out_.find("\n1\n"), std::string::npos);
  EXPECT_EQ(out_.find("\n0\n"), std::string::npos);
}

// The fifth wait cancels, so no action is asked for. A refusal set on the recorder turns an
// otherwise full countdown into Refused, with the refusal text on the error stream.
TEST_F(ConsoleCountdownTest, ACancelTakesNoActionAndARefusalIsReported) {
  int waits = 0;
  EXPECT_EQ(Run([&] { return ++waits == 5; }), CountdownEnd::Cancelled);
  EXPECT_TRUE(power_.asked.empty());
  EXPECT_NE(out_.find("restart cancelled"), std::string::npos);

  power_.refusal = "Access denied";
  EXPECT_EQ(Run([] { return false; }), CountdownEnd::Refused);
  EXPECT_EQ(err_, "restart refused: Access denied\n");
}

}  // namespace
}  // namespace qorvane::app
