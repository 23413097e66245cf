#pragma once

// One connectivity probe: a GET of the address through libcurl with the program's user agent
// and proxy, no redirect followed, bounded by a time-out. Blocks; run it off the window's
// thread.

#include <atomic>
#include <string>

#include "store/AppSettings.h"

namespace qorvane::app {

struct ProbeOptions {
  std::string proxyHost;  // empty: a direct connection
  int proxyPort = 0;
  int timeoutSeconds = 10;
  const std::atomic<bool>* stop = nullptr;
};

// The program's proxy when it is on, the probe's time-out.
ProbeOptions ProbeOptionsOf(const store::AppSettings& settings);

// True when the address answered 200 or 302; false for any other answer, no answer, an
// address that is not http or https, the time-out and the stop flag.
bool ProbeConnected(const std::string& address, const ProbeOptions& options);

}  // namespace qorvane::app
