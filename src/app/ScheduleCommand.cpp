#include "app/ScheduleCommand.h"

#include <cstdio>
#include <optional>

#include "app/ConsoleInterrupt.h"
#include "app/ExitCodes.h"
#include "app/HeadlessSearch.h"
#include "app/HeadlessStartup.h"
#include "store/EngineCatalogue.h"

namespace qorvane::app {
namespace {

using std::chrono::floor;
using std::chrono::minutes;

// How long the scheduler sleeps at most before it reads the settings again, so that a
// changed schedule counts from the next minute on.
constexpr std::chrono::seconds kSettingsReread(60);

void Log(const Clock& clock, const std::string& line) {
  std::printf("%s %s\n", LocalTimeText(clock).c_str(), line.c_str());
  std::fflush(stdout);
}

std::string MinuteText(LocalTime time) {
  return DateTimeText(floor<std::chrono::seconds>(time)).substr(0, 16);
}

// The scheduled search, on its own start as a writer of the AppDir, with the schedule's
// engines as the "计划任务" node lists them.
int RunScheduledSearch(const Clock& clock, std::optional<PowerAction> after) {
  AppState state;
  AppDirLock lock;
  if (!StartHeadlessWriter(state, "schedule run", lock)) {
    return kFailed;
  }
  store::EngineSelection selection;
  selection.regionId = -2;
  selection.taskEngineIds = state.settings.taskEngineIds;
  store::EngineList engines(false);
  engines.Load(state.stores, selection, state.config.engineFieldKey, true);
  Log(clock, "starting the scheduled search of " + std::to_string(engines.Count()) +
                 " engines (TeskEngineId " + state.settings.taskEngineIds + ")");
  HeadlessSearchRequest request;
  request.engines = &engines;
  request.after = after;
  request.stopAt = ScheduledSearchEnd(clock.LocalNow(), state.settings);
  if (request.stopAt) {
    Log(clock, "it stops at " + MinuteText(*request.stopAt));
  }
  SystemPowerActions power;
  const int status = RunHeadlessSearch(state, request, power, clock);
  Log(clock, "the scheduled search ended with status " + std::to_string(status));
  return status;
}

// Until the next scheduled minute, or the end of the current one when it has fired already,
// and never longer than the settings stay unread.
std::chrono::milliseconds SleepBefore(LocalTime now, std::optional<LocalTime> next) {
  LocalTime until = now + kSettingsReread;
  if (next) {
    const LocalTime minuteOver = floor<minutes>(now) + minutes(1);
    until = std::min(until, *next > now ? *next : minuteOver);
  }
  return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(until - now),
                  std::chrono::milliseconds(200));
}

}  // namespace

bool IsScheduleCommand(const std::string& command) {
  return command == "schedule";
}

int RunScheduleCommand(const std::vector<std::string>& args) {
  std::optional<PowerAction> after;
  bool wrong = args.size() < 2 || args[1] != "run";
  for (std::size_t i = 2; !wrong && i < args.size(); ++i) {
    if (args[i] == "--after" && i + 1 < args.size()) {
      after = PowerActionOfName(args[++i]);
      wrong = !after;
    } else {
      wrong = true;
    }
  }
  if (wrong) {
    std::fprintf(stderr,
                 "usage: qorvane-cli schedule run "
                 "[--after shutdown|restart|hibernate|suspend|monitor-off]\n");
    return kWrongArguments;
  }
  const Clock& clock = SystemClock::Instance();
  InterruptWatch watch;
  SearchSchedule schedule;
  LocalTime firedMinute{};
  std::string lastPlan;
  while (!InterruptRequested()) {
    AppState state;
    if (!StartHeadless(state)) {
      return kFailed;
    }
    const LocalTime now = clock.LocalNow();
    // Once per matching minute: the next chosen day's minute fires again.
    if (schedule.Fired() && floor<minutes>(now) != firedMinute) {
      schedule.Rearm();
    }
    // The minute that fired already is not the next one.
    const LocalTime from = schedule.Fired() ? floor<minutes>(now) + minutes(1) : now;
    const std::optional<LocalTime> next =
        state.settings.taskAuto ? NextScheduledStart(from, state.settings) : std::nullopt;
    const std::string plan = !state.settings.taskAuto ? "the schedule is off (TeskAuto)"
                             : next ? "next scheduled search at " + MinuteText(*next)
                                    : "no week day is chosen (TeskAutoZone)";
    if (plan != lastPlan) {
      Log(clock, plan);
      lastPlan = plan;
    }
    if (state.settings.taskAuto && schedule.Tick(now, false, state.settings)) {
      firedMinute = floor<minutes>(now);
      RunScheduledSearch(clock, after);
      lastPlan.clear();
      continue;
    }
    SleepUnlessInterrupted(SleepBefore(now, next));
  }
  Log(clock, "the scheduler stops");
  return kDone;
}

}  // namespace qorvane::app
