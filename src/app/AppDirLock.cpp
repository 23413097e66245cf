#include "app/AppDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace qorvane::app {
namespace {

std::string ErrorText(const std::string& path) {
  return path + ": " + std::strerror(errno);  // NOLINT(concurrency-mt-unsafe)
}

}  // namespace

AppDirLock::AppDirLock(AppDirLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      outcome_(std::exchange(other.outcome_, LockOutcome::Failed)),
      error_(std::move(other.error_)) {}

AppDirLock& AppDirLock::operator=(AppDirLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    outcome_ = std::exchange(other.outcome_, LockOutcome::Failed);
    error_ = std::move(other.error_);
  }
  return *this;
}

AppDirLock::~AppDirLock() {
  Release();
}

void AppDirLock::Release() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

AppDirLock AppDirLock::Acquire(const std::string& appDir) {
  AppDirLock lock;
  const std::string path = appDir + kLockFile;
  // Close-on-exec: a program started from here (the data conversion) must not inherit the
  // lock and keep it after we are gone.
  lock.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock.fd_ < 0 && (errno == EACCES || errno == EROFS)) {
    // A folder that cannot be written still has its writer, if the file is already there.
    lock.fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (lock.fd_ < 0) {
    lock.error_ = ErrorText(path);
    return lock;
  }
  int result = 0;
  while ((result = ::flock(lock.fd_, LOCK_EX | LOCK_NB)) < 0 && errno == EINTR) {
  }
  if (result == 0) {
    lock.outcome_ = LockOutcome::Held;
    return lock;
  }
  lock.outcome_ = errno == EWOULDBLOCK ? LockOutcome::HeldByAnother : LockOutcome::Failed;
  lock.error_ = ErrorText(path);
  lock.Release();
  return lock;
}

}  // namespace qorvane::app
