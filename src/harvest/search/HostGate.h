#pragma once

// Politeness towards each host a search fetches from: at most a number of requests to one
// host at a time; a pause between the starts of two requests that follows how the host
// answers (longer when its answers slow down or it asks for fewer requests, shorter again,
// slowly, when they are quick, never below the user's pause); and a host that failed many
// times in a row is left alone for a while, then tried with one page before the others follow.
// Shared by every thread of a search.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "harvest/search/PageFailure.h"

namespace qorvane::harvest {

struct HostGateSettings {
  int connections = 8;                 // requests to one host at a time
  std::chrono::milliseconds pause{0};  // the least pause between two starts
  int failuresBeforeRest = 10;         // failures in a row that make the host rest
  std::chrono::milliseconds rest{60000};
};

class HostGate {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Now = std::function<TimePoint()>;

  // One request's right to go to its host; give it back with Done.
  struct Permit {
    std::string host;
    TimePoint start;
  };

  // How a request that held a permit ended; nullopt failure: the host answered.
  struct Answer {
    std::optional<PageFailure> failure;
  };

  HostGate(HostGateSettings settings, Now now);
  HostGate(const HostGate&) = delete;
  HostGate& operator=(const HostGate&) = delete;

  // A permit when the host takes a request now. Otherwise nullopt, and `wakeAt` is moved no
  // later than when the host may take one (a host waiting only for a running request to end
  // leaves it alone: Done wakes the waiters).
  std::optional<Permit> TryAcquire(const std::string& host, TimePoint& wakeAt);
  // Waits for a permit; nullopt when the stop came first. A waiting caller goes before those
  // who only try: a crawler's next list page is not starved by the extractors of the last.
  std::optional<Permit> Acquire(const std::string& host, const std::stop_token& stop);
  // The request of the permit has ended; adapts the host's pause and counts its failures.
  void Done(const Permit& permit, const Answer& answer);

  // Called (outside the gate's lock) when a host begins to rest after failing many times in
  // a row, once for each such run of failures; and whenever a permit is given back, so that
  // whoever waits for a host can look again.
  std::function<void(const std::string& host, std::chrono::milliseconds rest)> onRest;
  std::function<void()> onChange;

  // The host's pause between two starts now (for tests and the debug log).
  std::chrono::milliseconds PauseOf(const std::string& host) const;

 private:
  enum class Health { Good, Resting, Trial };
  struct HostState {
    int running = 0;
    int waiting = 0;  // callers of Acquire
    TimePoint nextStart{};
    double pauseMs = 0;
    double answerMs = -1;  // the average answer time; negative before the first answer
    int failuresInRow = 0;
    Health health = Health::Good;
  };

  std::optional<Permit> TryAcquireLocked(HostState& state, const std::string& host, TimePoint now,
                                         TimePoint& wakeAt);
  void AdaptPause(HostState& state, double answerMs, const Answer& answer, TimePoint now) const;

  const HostGateSettings settings_;
  const Now now_;
  mutable std::mutex mutex_;
  std::condition_variable_any changed_;
  std::map<std::string, HostState> hosts_;
  std::uint64_t returns_ = 0;  // permits given back: what a waiting Acquire looks for
};

// The host a page address goes to: scheme, host in lower case and port.
std::string HostOfAddress(const std::string& address);

}  // namespace qorvane::harvest
