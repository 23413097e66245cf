#include "harvest/search/HostGate.h"

#include <algorithm>

#include "base/Strings.h"
#include "harvest/address/UrlParts.h"

namespace qorvane::harvest {
namespace {

// How the pause of a host moves. Raised at once, so a host in trouble is relieved quickly;
// lowered by a tenth for each quick answer, so one quick answer does not undo a slow-down.
constexpr double kSlowDownPauseMs = 500;
constexpr double kLongestSlowDownPauseMs = 30000;
constexpr double kSlowAnswerPauseMs = 250;
constexpr double kLongestSlowAnswerPauseMs = 10000;
constexpr double kEaseFactor = 0.9;
// An answer counts as slow when it takes twice the host's usual time and a second more: a
// busy loopback or a jittery line alone does not slow a search down.
constexpr double kSlowAnswerMarginMs = 1000;
constexpr double kAverageWeight = 0.2;
// The longest a wait for a permit sleeps before it looks again.
constexpr std::chrono::milliseconds kLongestWait{100};

double Milliseconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

HostGate::HostGate(HostGateSettings settings, Now now)
    : settings_(settings), now_(std::move(now)) {}

std::optional<HostGate::Permit> HostGate::TryAcquire(const std::string& host, TimePoint& wakeAt) {
  std::lock_guard lock(mutex_);
  HostState& state = hosts_[host];
  if (state.waiting > 0) {
    return std::nullopt;
  }
  return TryAcquireLocked(state, host, now_(), wakeAt);
}

std::optional<HostGate::Permit> HostGate::TryAcquireLocked(HostState& state,
                                                           const std::string& host, TimePoint now,
                                                           TimePoint& wakeAt) {
  if (state.pauseMs < static_cast<double>(settings_.pause.count())) {
    state.pauseMs = static_cast<double>(settings_.pause.count());
  }
  if (state.running >= std::max(settings_.connections, 1) || state.health == Health::Trial) {
    return std::nullopt;
  }
  if (now < state.nextStart) {
    wakeAt = std::min(wakeAt, state.nextStart);
    return std::nullopt;
  }
  if (state.health == Health::Resting) {
    // The rest is over: one page tries the host before the others follow.
    state.health = Health::Trial;
  }
  ++state.running;
  state.nextStart = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double, std::milli>(state.pauseMs));
  return Permit{host, now};
}

std::optional<HostGate::Permit> HostGate::Acquire(const std::string& host,
                                                  const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  HostState& state = hosts_[host];
  ++state.waiting;
  std::optional<Permit> permit;
  while (!stop.stop_requested()) {
    const TimePoint now = now_();
    TimePoint wakeAt = TimePoint::max();
    permit = TryAcquireLocked(state, host, now, wakeAt);
    if (permit) {
      break;
    }
    // A permit given back wakes the wait; a pause ends at its time. The wait is bounded, as a
    // test's clock may move without waking anyone.
    const auto wait = wakeAt == TimePoint::max()
                          ? kLongestWait
                          : std::clamp(std::chrono::ceil<std::chrono::milliseconds>(wakeAt - now),
                                       std::chrono::milliseconds::zero(), kLongestWait);
    const std::uint64_t seen = returns_;
    changed_.wait_for(lock, stop, wait, [&] { return returns_ != seen; });
  }
  --state.waiting;
  return permit;
}

void HostGate::Done(const Permit& permit, const Answer& answer) {
  std::optional<std::chrono::milliseconds> restBegun;
  {
    std::lock_guard lock(mutex_);
    HostState& state = hosts_[permit.host];
    const TimePoint now = now_();
    state.running = std::max(state.running - 1, 0);
    ++returns_;
    AdaptPause(state, Milliseconds(now - permit.start), answer, now);
    if (!answer.failure) {
      state.failuresInRow = 0;
      state.health = Health::Good;
    } else {
      ++state.failuresInRow;
      const bool trialFailed = state.health == Health::Trial;
      if (trialFailed ||
          (state.health == Health::Good && state.failuresInRow >= settings_.failuresBeforeRest)) {
        if (!trialFailed) {
          restBegun = settings_.rest;
        }
        state.health = Health::Resting;
        state.nextStart = std::max(state.nextStart, now + settings_.rest);
      }
    }
  }
  changed_.notify_all();
  if (restBegun && onRest) {
    onRest(permit.host, *restBegun);
  }
  if (onChange) {
    onChange();
  }
}

void HostGate::AdaptPause(HostState& state, double answerMs, const Answer& answer,
                          TimePoint now) const {
  const double least = static_cast<double>(settings_.pause.count());
  if (answer.failure && answer.failure->SlowDown()) {
    state.pauseMs =
        std::min(std::max(state.pauseMs * 2, kSlowDownPauseMs), kLongestSlowDownPauseMs);
    if (answer.failure->retryAfter) {
      const auto asked = std::min(*answer.failure->retryAfter, kLongestRetryAfter);
      state.nextStart = std::max(state.nextStart, now + asked);
    }
  } else if (!answer.failure) {
    const bool slow = state.answerMs >= 0 &&
                      answerMs > std::max(2 * state.answerMs, state.answerMs + kSlowAnswerMarginMs);
    if (slow) {
      state.pauseMs =
          std::min(std::max(state.pauseMs * 2, kSlowAnswerPauseMs), kLongestSlowAnswerPauseMs);
    } else {
      state.pauseMs *= kEaseFactor;
    }
    state.answerMs = state.answerMs < 0
                         ? answerMs
                         : (1 - kAverageWeight) * state.answerMs + kAverageWeight * answerMs;
  }
  // Below a millisecond above the user's pause the difference is noise.
  if (state.pauseMs < least + 1) {
    state.pauseMs = least;
  }
}

std::chrono::milliseconds HostGate::PauseOf(const std::string& host) const {
  std::lock_guard lock(mutex_);
  const auto found = hosts_.find(host);
  const double pause = found == hosts_.end() ? 0 : found->second.pauseMs;
  return std::chrono::milliseconds(
      static_cast<long long>(std::max(pause, static_cast<double>(settings_.pause.count()))));
}

std::string HostOfAddress(const std::string& address) {
  const UrlSplit split = SplitUrl(address);
  return std::string(split.https ? "https://" : "http://") + text::ToLowerAscii(split.host) + ":" +
         std::to_string(split.port);
}

}  // namespace qorvane::harvest
