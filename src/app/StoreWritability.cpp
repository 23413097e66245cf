#include "app/StoreWritability.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "store/Stores.h"

namespace qorvane::app {
namespace {

// Asked with the effective ids, the ones open(2) is judged by.
bool Writable(const std::string& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

}  // namespace

std::vector<std::string> UnwritableStorePaths(const std::string& appDir) {
  std::vector<std::string> unwritable;
  for (const std::string& path : {appDir, appDir + std::string(store::kEngineStoreFile),
                                  appDir + std::string(store::kCompanyStoreFile)}) {
    if (!Writable(path)) {
      unwritable.push_back(path);
    }
  }
  return unwritable;
}

}  // namespace qorvane::app
