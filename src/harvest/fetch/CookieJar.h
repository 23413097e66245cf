#pragma once

#include <curl/curl.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace qorvane::harvest {

// One cookie file shared by every library fetch that names it. The cookies live in a libcurl
// share handle guarded by locks, so concurrent transfers see one store and libcurl writes the
// file under the cookie lock. The file is read into the store only when someone else changed
// it (a login captured in the browser), so a stale file never undoes newer cookies.
class CookieJar {
 public:
  explicit CookieJar(std::string file);
  CookieJar(const CookieJar&) = delete;
  CookieJar& operator=(const CookieJar&) = delete;
  ~CookieJar();

  // Lets the transfer send and keep the jar's cookies; it writes the file when cleaned up.
  void Attach(CURL* easy);
  // Called once a transfer attached to this jar has been cleaned up and so wrote the file.
  void NoteWritten();

 private:
  struct Stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;
    bool operator==(const Stamp&) const = default;
  };
  Stamp CurrentStamp() const;
  static void Lock(CURL* easy, curl_lock_data data, curl_lock_access access, void* self);
  static void Unlock(CURL* easy, curl_lock_data data, void* self);

  const std::string file_;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> locks_;
  CURLSH* share_ = nullptr;
  std::mutex stampMutex_;
  std::optional<Stamp> known_;  // the file as this program last read or wrote it
};

}  // namespace qorvane::harvest
