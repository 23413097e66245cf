#include "harvest/fetch/CookieJar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "harvest/fetch/FetchError.h"

namespace qorvane::harvest {

CookieJar::CookieJar(std::string file) : file_(std::move(file)), share_(curl_share_init()) {
  if (share_ == nullptr) {
    throw FetchError("cannot make a shared cookie store");
  }
  curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &CookieJar::Lock);
  curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &CookieJar::Unlock);
  curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  // libcurl replaces an existing file through a temporary one (a reader never sees half a
  // file) and keeps its mode; so the file is made beforehand, readable by its owner only.
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
  }
}

CookieJar::~CookieJar() {
  curl_share_cleanup(share_);
}

void CookieJar::Attach(CURL* easy) {
  bool changedElsewhere = false;
  {
    std::lock_guard guard(stampMutex_);
    const Stamp now = CurrentStamp();
    changedElsewhere = !known_ || *known_ != now;
    known_ = now;
  }
  curl_easy_setopt(easy, CURLOPT_SHARE, share_);
  // An empty name switches the cookie engine on without reading anything.
  curl_easy_setopt(easy, CURLOPT_COOKIEFILE, changedElsewhere ? file_.c_str() : "");
  curl_easy_setopt(easy, CURLOPT_COOKIEJAR, file_.c_str());
}

void CookieJar::NoteWritten() {
  std::lock_guard guard(stampMutex_);
  known_ = CurrentStamp();
}

CookieJar::Stamp CookieJar::CurrentStamp() const {
  struct stat info {};
  if (::stat(file_.c_str(), &info) != 0) {
    return Stamp{};
  }
  return Stamp{
      static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
      static_cast<std::int64_t>(info.st_size),
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

void CookieJar::Lock(CURL* /*easy*/, curl_lock_data data, curl_lock_access /*access*/, void* self) {
  static_cast<CookieJar*>(self)->locks_.at(static_cast<std::size_t>(data)).lock();
}

void CookieJar::Unlock(CURL* /*easy*/, curl_lock_data data, void* self) {
  static_cast<CookieJar*>(self)->locks_.at(static_cast<std::size_t>(data)).unlock();
}

}  // namespace qorvane::harvest
