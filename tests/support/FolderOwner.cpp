#include "support/FolderOwner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <stdexcept>

namespace qorvane::test {
namespace {

// The traditional unprivileged account.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

void Check(int result, const std::string& what) {
  if (result != 0) {
    throw std::runtime_error("cannot " + what);
  }
}

}  // namespace

ActingAsFolderOwner::ActingAsFolderOwner(const TempDir& dir) {
  if (::geteuid() != 0) {
    return;
  }
  Check(::chown(dir.Path().c_str(), kNobody, kNoGroup), "hand over " + dir.Path());
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    Check(::chown(entry.path().c_str(), kNobody, kNoGroup), "hand over " + entry.path().string());
  }
  Check(::setegid(kNoGroup), "switch the group");
  Check(::seteuid(kNobody), "switch the user");
  switched_ = true;
}

ActingAsFolderOwner::~ActingAsFolderOwner() {
  if (switched_) {
    // Back to root, who can then remove the folder whatever its bits; a failure here would
    // leave the rest of the test program unprivileged, so it ends the program.
    if (::seteuid(0) != 0 || ::setegid(0) != 0) {
      std::terminate();
    }
  }
}

void SetMode(const std::string& path, unsigned mode) {
  Check(::chmod(path.c_str(), static_cast<mode_t>(mode)), "change the mode of " + path);
}

}  // namespace qorvane::test
