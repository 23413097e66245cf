/*
 * Starts libcurl once per process in an instance that is never freed. An atomic pointer lets the
 * static cookie write-back reach that instance without starting libcurl itself. The jars, one per
 * cookie file, are made and walked under one mutex.
 */
#include "harvest/fetch/CurlRuntime.h"

#include <curl/curl.h>

#include "harvest/fetch/FetchError.h"

namespace qorvane::harvest {

CurlRuntime::CurlRuntime() {
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    throw FetchError("cannot start the internet library");
  }
}

std::atomic<CurlRuntime*> CurlRuntime::started_{nullptr};

CurlRuntime& CurlRuntime::Instance() {
  // If the constructor throws, the static stays unset and the next call tries again.
  static CurlRuntime* const runtime = [] {
    auto* made = new CurlRuntime();
    started_ = made;
    return made;
  }();
  return *runtime;
}

CookieJar& CurlRuntime::Jar(const std::string& file) {
  std::lock_guard guard(mutex_);
  auto& jar = jars_[file];
  if (!jar) {
    jar = std::make_unique<CookieJar>(file);
  }
  return *jar;
}

void CurlRuntime::WritePendingCookies() {
  CurlRuntime* runtime = started_.load();
  if (runtime == nullptr) {
    return;
  }
  std::lock_guard guard(runtime->mutex_);
  for (const auto& [file, jar] : runtime->jars_) {
    jar->WritePending();
  }
}

}  // namespace qorvane::harvest
