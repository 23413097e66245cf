/*
 * Counts down seconds: Tick takes one off and reports Show while any remain, Act at zero, and Idle
 * after Cancel or Act.
 */
#include "app/Countdown.h"

namespace qorvane::app {

void Countdown::Start(int actionIndex, int seconds) {
  actionIndex_ = actionIndex;
  remaining_ = seconds;
  running_ = true;
}

Countdown::Step Countdown::Tick() {
  if (!running_) {
    return Step::Idle;
  }
  --remaining_;
  if (remaining_ > 0) {
    return Step::Show;
  }
  running_ = false;
  return Step::Act;
}

}  // namespace qorvane::app
