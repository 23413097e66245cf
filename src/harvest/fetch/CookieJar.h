#pragma once

#include <curl/curl.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace qorvane::harvest {

// One cookie file shared by every library fetch that names it. The cookies live in memory, in
// a libcurl share handle guarded by locks, so concurrent transfers see one store. The file is
// read into the store once, and again only when someone else changed it (a login captured in
// the browser), so a stale file never undoes newer cookies. It is written only when a cookie
// changed, at most once a second while fetches go on, and whenever pending changes are asked
// for (the end of a search): a page fetch never waits for the file.
class CookieJar {
 public:
  explicit CookieJar(std::string file);
  CookieJar(const CookieJar&) = delete;
  CookieJar& operator=(const CookieJar&) = delete;
  ~CookieJar();

  // Lets the transfer send and keep the jar's cookies.
  void Attach(CURL* easy);
  // After a transfer attached to this jar; setCookies tells whether a response set cookies.
  // Writes the file when that changed a cookie and the last write is a second old.
  void TransferDone(bool setCookies);
  // Writes the cookies the file does not hold yet.
  void WritePending();

 private:
  using SteadyTime = std::chrono::steady_clock::time_point;
  struct Stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;
    bool operator==(const Stamp&) const = default;
  };
  Stamp CurrentStamp() const;
  // With writeMutex_ held: writes the file unless its cookies are the ones last written.
  void WriteIfChanged();
  static void Lock(CURL* easy, curl_lock_data data, curl_lock_access access, void* self);
  static void Unlock(CURL* easy, curl_lock_data data, void* self);

  const std::string file_;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> locks_;
  CURLSH* share_ = nullptr;
  CURL* writer_ = nullptr;  // attached to the store only to write it to the file
  std::mutex stampMutex_;
  std::optional<Stamp> known_;  // the file as this program last read or wrote it
  std::atomic<bool> pending_{false};
  std::mutex writeMutex_;
  std::optional<SteadyTime> lastWrite_;
  std::string lastWritten_;  // the cookie lines of the last write
};

}  // namespace qorvane::harvest
