#include "records/maintenance/StoreCompaction.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace qorvane::records {
namespace {

namespace fs = std::filesystem;

std::string SystemError(const std::string& what) {
  return what + ": " + std::system_category().message(errno);
}

// A new empty file (mode 0600) in the store's own folder, so the final rename never crosses
// file systems; removed when the object goes unless it has taken the store's place.
class SiblingFile {
 public:
  explicit SiblingFile(const std::string& storePath) {
    std::string pattern = storePath + ".compact-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
      throw store::StoreError(
          SystemError("cannot create a file in " + fs::path(storePath).parent_path().string()));
    }
    ::close(fd);
    path_ = std::move(pattern);
  }
  SiblingFile(const SiblingFile&) = delete;
  SiblingFile& operator=(const SiblingFile&) = delete;
  ~SiblingFile() {
    if (!path_.empty()) {
      ::unlink(path_.c_str());
    }
  }

  const std::string& Path() const { return path_; }

  // Puts the file in place of target, atomically, with its contents on disk first.
  void Replace(const std::string& target) {
    Sync(path_, O_RDONLY);
    if (::rename(path_.c_str(), target.c_str()) != 0) {
      throw store::StoreError(SystemError("cannot replace " + target));
    }
    path_.clear();
    Sync(fs::path(target).parent_path().string(), O_RDONLY | O_DIRECTORY);
  }

 private:
  static void Sync(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
      const std::string message = SystemError("cannot write " + path + " to disk");
      if (fd >= 0) {
        ::close(fd);
      }
      throw store::StoreError(message);
    }
    ::close(fd);
  }

  std::string path_;
};

// A connection that keeps every other connection out until it closes. Refused while another
// program has the store open: the file is then still in write-ahead mode, which only the
// last connection can leave.
store::Database OpenAlone(const std::string& path) {
  store::Database db(path, store::OpenMode::ExistingReadWrite);
  db.Exec("PRAGMA locking_mode=EXCLUSIVE");
  try {
    if (db.Open("PRAGMA journal_mode=DELETE").Text(0) != "delete") {
      throw store::StoreError("");
    }
    db.Exec("BEGIN EXCLUSIVE; COMMIT");
  } catch (const store::StoreError&) {
    throw store::StoreError("another program is using " + path);
  }
  return db;
}

}  // namespace

CompactionResult CompactCompanyStore(store::Stores& stores) {
  CompactionResult result;
  if (!stores.IsConnected()) {
    result.failure = "the stores are not open";
    return result;
  }
  try {
    stores.WithCompanyStoreClosed([&result](const std::string& path) {
      SiblingFile compacted(path);
      const store::Database alone = OpenAlone(path);
      result.bytesBefore = fs::file_size(path);
      const std::vector<store::SqlValue> target{compacted.Path()};
      alone.Exec("VACUUM INTO ?", target);
      compacted.Replace(path);
      result.bytesAfter = fs::file_size(path);
    });
  } catch (const std::exception& error) {
    result.failure = error.what();
  }
  return result;
}

}  // namespace qorvane::records
