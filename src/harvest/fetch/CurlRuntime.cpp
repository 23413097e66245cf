#include "harvest/fetch/CurlRuntime.h"

#include <curl/curl.h>

#include "harvest/fetch/FetchError.h"

namespace qorvane::harvest {

CurlRuntime::CurlRuntime() {
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    throw FetchError("cannot start the internet library");
  }
}

CurlRuntime& CurlRuntime::Instance() {
  static CurlRuntime* const runtime = new CurlRuntime();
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

}  // namespace qorvane::harvest
