#pragma once

// The countdown before the after-search action: it shows the seconds left, 20 down to 1,
// and acts on the twentieth tick unless cancelled first. Its owner ticks it once a second.

namespace qorvane::app {

inline constexpr int kCountdownSeconds = 20;

class Countdown {
 public:
  enum class Step { Show, Act, Idle };

  void Start(int actionIndex, int seconds);
  // Show: Remaining() is the number to show now; Act: the time is up, take the action;
  // Idle: not running (cancelled or done).
  Step Tick();
  void Cancel() { running_ = false; }
  // The window may close only when the countdown is not running.
  bool Running() const { return running_; }
  int Remaining() const { return remaining_; }
  int ActionIndex() const { return actionIndex_; }

 private:
  int actionIndex_ = 0;
  int remaining_ = kCountdownSeconds;
  bool running_ = false;
};

}  // namespace qorvane::app
