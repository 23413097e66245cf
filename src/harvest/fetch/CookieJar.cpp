#include "harvest/fetch/CookieJar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "harvest/fetch/FetchError.h"

namespace qorvane::harvest {
namespace {

constexpr auto kWriteInterval = std::chrono::seconds(1);

// The store's cookies, one line each, as the writer handle sees them.
std::string CookieLines(CURL* writer) {
  curl_slist* cookies = nullptr;
  curl_easy_getinfo(writer, CURLINFO_COOKIELIST, &cookies);
  std::string lines;
  for (const curl_slist* line = cookies; line != nullptr; line = line->next) {
    lines += line->data;
    lines += '\n';
  }
  curl_slist_free_all(cookies);
  return lines;
}

}  // namespace

CookieJar::CookieJar(std::string file)
    : file_(std::move(file)), share_(curl_share_init()), writer_(curl_easy_init()) {
  if (share_ == nullptr || writer_ == nullptr) {
    curl_easy_cleanup(writer_);
    curl_share_cleanup(share_);
    throw FetchError("cannot make a shared cookie store");
  }
  curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &CookieJar::Lock);
  curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &CookieJar::Unlock);
  curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  curl_easy_setopt(writer_, CURLOPT_SHARE, share_);
  curl_easy_setopt(writer_, CURLOPT_COOKIEJAR, file_.c_str());
  // libcurl replaces an existing file through a temporary one (a reader never sees half a
  // file) and keeps its mode; so the file is made beforehand, readable by its owner only.
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
  }
}

CookieJar::~CookieJar() {
  WritePending();
  // Without a jar file name the writer's clean-up writes nothing more.
  curl_easy_setopt(writer_, CURLOPT_COOKIEJAR, nullptr);
  curl_easy_cleanup(writer_);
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
}

void CookieJar::TransferDone(bool setCookies) {
  if (setCookies) {
    pending_ = true;
  }
  if (!pending_) {
    return;
  }
  // A fetch never queues behind another thread's write; that write takes this change along.
  std::unique_lock guard(writeMutex_, std::try_to_lock);
  if (guard.owns_lock() &&
      (!lastWrite_ || std::chrono::steady_clock::now() - *lastWrite_ >= kWriteInterval)) {
    WriteIfChanged();
  }
}

void CookieJar::WritePending() {
  std::lock_guard guard(writeMutex_);
  if (pending_) {
    WriteIfChanged();
  }
}

void CookieJar::WriteIfChanged() {
  pending_ = false;
  std::string lines = CookieLines(writer_);
  if (lines == lastWritten_) {
    return;
  }
  {
    // Held while writing, so no transfer takes the file being replaced for a change by
    // someone else.
    std::lock_guard guard(stampMutex_);
    curl_easy_setopt(writer_, CURLOPT_COOKIELIST, "FLUSH");
    known_ = CurrentStamp();
  }
  lastWritten_ = std::move(lines);
  lastWrite_ = std::chrono::steady_clock::now();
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
