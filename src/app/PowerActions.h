#pragma once

// The after-search actions on the computer: shut down, restart, hibernate, stand by, turn
// the monitor off. The program asks through this interface only; tests put a recording one
// in its place.

#include <optional>
#include <string>
#include <string_view>

namespace qorvane::app {

// In the order of the settings dialog's list (AutoGJIndex).
enum class PowerAction { ShutDown, Restart, Hibernate, StandBy, MonitorOff };

std::optional<PowerAction> PowerActionOfIndex(int index);
// shutdown, restart, hibernate, suspend, monitor-off
std::optional<PowerAction> PowerActionOfName(std::string_view name);
std::string_view PowerActionName(PowerAction action);

class PowerActions {
 public:
  virtual ~PowerActions() = default;
  // Empty when the system took the request; otherwise why it did not.
  virtual std::string Run(PowerAction action) = 0;
};

// When this variable is set, the system's power actions refuse to run: the test runner sets
// it, so that no test, bench or CI step can ever switch the machine off.
inline constexpr const char* kPowerActionsBlockedVariable = "QORVANE_NO_POWER_ACTIONS";

// systemctl poweroff | reboot | hibernate | suspend, never asking for a password (logind
// decides, as for any user session), and xset dpms force off under X11.
class SystemPowerActions : public PowerActions {
 public:
  std::string Run(PowerAction action) override;
};

}  // namespace qorvane::app
