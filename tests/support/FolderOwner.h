#pragma once

// Tests that take write permission away must mean it even when they run as root, who may
// write anything. While an ActingAsFolderOwner lives, a root process acts (by its effective
// ids) as an ordinary user who owns the folder and its files, so their permission bits bind
// it; for any other user nothing changes.

#include "support/TempDir.h"

namespace qorvane::test {

class ActingAsFolderOwner {
 public:
  explicit ActingAsFolderOwner(const TempDir& dir);
  ActingAsFolderOwner(const ActingAsFolderOwner&) = delete;
  ActingAsFolderOwner& operator=(const ActingAsFolderOwner&) = delete;
  ~ActingAsFolderOwner();

 private:
  bool switched_ = false;
};

// Sets the permission bits of a file or folder; throws when that fails.
void SetMode(const std::string& path, unsigned mode);

}  // namespace qorvane::test
