#pragma once

// Whether the computer reaches the internet, as the status bar shows it: the probe results
// come in, a failed primary probe asks for the fallback, and only the third failure in a row
// turns the display to offline, with one notice per change.

#include <chrono>
#include <optional>

namespace qorvane::app {

inline constexpr std::chrono::milliseconds kProbeInterval{6000};
// A probe that has not finished by then counts as failed; the next tick may start another.
inline constexpr int kProbeTimeoutSeconds = 10;
inline constexpr int kFailuresBeforeOffline = 3;
inline constexpr const char* kOnlineText = "网络已连接";
inline constexpr const char* kOfflineText = "网络已断开";
inline constexpr const char* kConnectionLostNotice = "您的网络连接已经断开";

enum class ProbeTarget { Primary, Fallback };

// What the window does after a probe result.
struct ProbeReaction {
  bool probeFallback = false;      // start a probe of the fallback address now
  std::optional<bool> showOnline;  // the display to show; nullopt leaves the screen as it is
  bool noticeConnectionLost = false;
};

// An HTTP answer counts as connected exactly for 200 and 302.
bool IsConnectedAnswer(long status);

class NetworkStatus {
 public:
  ProbeReaction Report(bool connected, ProbeTarget target);
  // The display: online until the failures switched it off.
  bool Online() const { return online_; }
  int Failures() const { return failures_; }

 private:
  bool online_ = true;
  int failures_ = 0;
};

}  // namespace qorvane::app
