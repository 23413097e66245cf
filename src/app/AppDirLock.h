#pragma once

// The one writer of an AppDir: an advisory lock (flock) on a lock file beside the stores,
// held while the object lives. The system drops it whenever the holding process ends, so a
// killed program never leaves a stale lock behind.

#include <string>

namespace qorvane::app {

inline constexpr const char* kLockFile = "qorvane.lock";

enum class LockOutcome {
  Held,           // this process is the AppDir's writer
  HeldByAnother,  // another process holds the lock
  Failed,         // the lock file could not be opened or locked (see Error)
};

class AppDirLock {
 public:
  AppDirLock() = default;
  AppDirLock(AppDirLock&& other) noexcept;
  AppDirLock& operator=(AppDirLock&& other) noexcept;
  AppDirLock(const AppDirLock&) = delete;
  AppDirLock& operator=(const AppDirLock&) = delete;
  ~AppDirLock();

  // Tries once, without waiting, to become the writer of appDir (a folder ending in "/").
  static AppDirLock Acquire(const std::string& appDir);

  LockOutcome Outcome() const { return outcome_; }
  // Why the lock failed, for the messages.
  const std::string& Error() const { return error_; }

 private:
  void Release();

  int fd_ = -1;
  LockOutcome outcome_ = LockOutcome::Failed;
  std::string error_;
};

}  // namespace qorvane::app
