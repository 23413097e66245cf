/*
 * Runs a power-action countdown on the console: one printed line per wait, then the action through
 * PowerActions once the Countdown reports Act.
 */
#include "app/ConsoleCountdown.h"

#include <string>

#include "app/Countdown.h"

namespace qorvane::app {

CountdownEnd RunConsoleCountdown(PowerAction action, int seconds, PowerActions& power,
                                 const std::function<bool()>& waitOneSecond, std::FILE* out,
                                 std::FILE* err) {
  const std::string name(PowerActionName(action));
  Countdown countdown;
  countdown.Start(static_cast<int>(action), seconds);
  std::fprintf(out, "%s in %d s (Ctrl-C cancels)\n", name.c_str(), countdown.Remaining());
  std::fflush(out);
  while (true) {
    if (waitOneSecond()) {
      countdown.Cancel();
      std::fprintf(out, "%s cancelled\n", name.c_str());
      return CountdownEnd::Cancelled;
    }
    // Tick takes a second off before reporting, so with 3 seconds the header shows 3, then 2 and 1
    // are printed and the third tick acts; 1 or 0 seconds act on the first tick.
    if (countdown.Tick() == Countdown::Step::Act) {
      break;
    }
    std::fprintf(out, "%d\n", countdown.Remaining());
    std::fflush(out);
  }
  const std::string refusal = power.Run(action);
  if (!refusal.empty()) {
    std::fprintf(err, "%s refused: %s\n", name.c_str(), refusal.c_str());
    return CountdownEnd::Refused;
  }
  return CountdownEnd::Acted;
}

}  // namespace qorvane::app
