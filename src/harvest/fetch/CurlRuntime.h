#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "harvest/fetch/CookieJar.h"

namespace qorvane::harvest {

// libcurl's process-wide start-up and the cookie jars every fetch thread shares. The one
// instance is never destroyed, so a fetch still running while the process ends cannot
// outlive it.
class CurlRuntime {
 public:
  // The first call starts libcurl; safe from any thread. Call it once before fetch threads
  // start to keep the start-up cost off the first page.
  static CurlRuntime& Instance();

  // The jar of that cookie file, made on first use.
  CookieJar& Jar(const std::string& file);
  // Writes every jar's cookies its file does not hold yet; nothing before libcurl started.
  static void WritePendingCookies();

 private:
  CurlRuntime();

  static std::atomic<CurlRuntime*> started_;

  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<CookieJar>> jars_;
};

}  // namespace qorvane::harvest
