/*
 * Catches SIGINT and SIGTERM into two flags: pending is consumed by each TakeInterrupt, while
 * requested stays set for good.
 */
#include "app/ConsoleInterrupt.h"

#include <atomic>
#include <csignal>
#include <thread>

namespace qorvane::app {
namespace {

std::atomic<bool> pending{false};
std::atomic<bool> requested{false};

extern "C" void OnInterrupt(int /*signal*/) {
  pending = true;
  requested = true;
}

}  // namespace

InterruptWatch::InterruptWatch()
    : previousInt_(std::signal(SIGINT, OnInterrupt)),
      previousTerm_(std::signal(SIGTERM, OnInterrupt)) {}

InterruptWatch::~InterruptWatch() {
  std::signal(SIGINT, previousInt_);
  std::signal(SIGTERM, previousTerm_);
}

bool TakeInterrupt() {
  return pending.exchange(false);
}

bool InterruptRequested() {
  return requested;
}

bool SleepUnlessInterrupted(std::chrono::milliseconds time) {
  constexpr std::chrono::milliseconds kStep(100);
  // Sleeps in 100 ms slices so an interrupt is noticed soon; 250 ms runs as 100, 100 and 50 ms,
  // and a zero time only checks once.
  for (auto left = time; left > std::chrono::milliseconds::zero(); left -= kStep) {
    if (TakeInterrupt()) {
      return true;
    }
    std::this_thread::sleep_for(std::min(left, kStep));
  }
  return TakeInterrupt();
}

}  // namespace qorvane::app
